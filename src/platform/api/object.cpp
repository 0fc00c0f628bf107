// GDI objects in general: selection, deletion, descriptions, stock objects.

#include <cstring>

#include "gdi/GdiObjects.h"
#include "win32/gdi.h"
#include "win32/kernel.h"

using namespace plat;

namespace {

// A null out is a size query: it returns the full size and writes nothing. Otherwise at most
// capacity bytes are copied, so a 24-byte record asked for with a capacity of 10 gives its first
// 10 bytes and returns 10. The caller must rule out a negative capacity, as GetObject does,
// because the cast would turn it into a huge count.
int copy_out(const void* data, int size, int capacity, LPVOID out) {
  if (!out) return size;
  if (capacity < size) size = capacity;
  std::memcpy(out, data, static_cast<std::size_t>(size));
  return size;
}

int describe_bitmap(const Bitmap& b, int capacity, LPVOID out) {
  DIBSECTION ds{};
  ds.dsBm.bmWidth = b.width();
  ds.dsBm.bmHeight = b.height();
  ds.dsBm.bmWidthBytes = row_bytes(b.surface().format(), b.width());
  ds.dsBm.bmPlanes = 1;
  ds.dsBm.bmBitsPixel = static_cast<WORD>(bits_per_pixel(b.surface().format()));
  ds.dsBm.bmBits = b.dib_bits();
  // A DIB section gives the larger record only to a size query or to a buffer that holds it whole.
  // A smaller buffer gets just the BITMAP part, as for a plain bitmap.
  if (b.is_dib_section() && (!out || capacity >= static_cast<int>(sizeof(DIBSECTION)))) {
    ds.dsBmih = b.dib_header();
    format_masks(b.surface().format(), ds.dsBitfields);
    return copy_out(&ds, sizeof ds, capacity, out);
  }
  return copy_out(&ds.dsBm, sizeof ds.dsBm, capacity, out);
}

}  // namespace

HGDIOBJ GetStockObject(int object) { return GdiObjects::instance().stock_object(object); }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* d = GdiObjects::instance().dc(dc);
  if (!d) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return d->select(object);
}

BOOL DeleteObject(HGDIOBJ object) { return GdiObjects::instance().delete_object(object) ? TRUE : FALSE; }

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DeviceContext* d = GdiObjects::instance().dc(dc);
  return d ? d->current(type) : nullptr;
}

int GetObject(HGDIOBJ object, int size, LPVOID out) {
  GdiObjects& objects = GdiObjects::instance();
  // The size matters only when there is a buffer; a size query may pass any value, 0 included.
  if (out && size <= 0) return 0;
  if (Bitmap* b = objects.bitmap(object)) return describe_bitmap(*b, size, out);
  if (Pen* p = objects.pen(object)) {
    LOGPEN lp{static_cast<UINT>(p->style), {p->width, 0}, p->color};
    return copy_out(&lp, sizeof lp, size, out);
  }
  if (Brush* b = objects.brush(object)) {
    LOGBRUSH lb{b->null ? BS_NULL : BS_SOLID, b->color, 0};
    return copy_out(&lb, sizeof lb, size, out);
  }
  if (Font* f = objects.font(object)) return copy_out(&f->logfont(), sizeof(LOGFONT), size, out);
  if (Palette* p = objects.palette(object)) {
    // A palette's record is its entry count alone; the colours are read through GetPaletteEntries.
    auto count = static_cast<WORD>(p->entries.size());
    return copy_out(&count, sizeof count, size, out);
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}
