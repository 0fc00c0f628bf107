// Logical palettes: records on a true-colour display.

#include <algorithm>

#include "gdi/GdiObjects.h"
#include "win32/gdi.h"
#include "win32/kernel.h"

using namespace plat;

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto created = std::make_unique<Palette>();
  // The colours are copied, so the caller may free its record afterwards. palNumEntries must not
  // exceed the number of entries that really follow the header.
  created->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return static_cast<HPALETTE>(GdiObjects::instance().palettes().add(std::move(created)));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  DeviceContext* d = GdiObjects::instance().dc(dc);
  if (!d) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return d->select_palette(palette);
}

// On a true-colour display no entry has to be mapped, so a valid DC answers 0 and only an unknown
// one gives an error.
UINT RealizePalette(HDC dc) { return GdiObjects::instance().dc(dc) ? 0 : GDI_ERROR; }

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries) {
  Palette* p = GdiObjects::instance().palette(palette);
  if (!p) return 0;
  auto size = static_cast<UINT>(p->entries.size());
  if (!entries) return size;
  if (start >= size) return 0;
  // start is below size here, so the subtraction cannot wrap. With 256 entries, start 250 and
  // count 20, 6 are copied.
  count = std::min(count, size - start);
  std::copy_n(p->entries.begin() + start, count, entries);
  return count;
}
