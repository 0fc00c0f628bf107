// Bitmaps and DIB sections, DIB transfers, block transfers.

#include <algorithm>
#include <cstring>

#include "gdi/DcLookup.h"
#include "gdi/DibTransfer.h"
#include "gdi/GdiObjects.h"
#include "gdi/Screen.h"
#include "win32/gdi.h"
#include "win32/kernel.h"

using namespace plat;

namespace {

// Ends each creation in this group: on success the bitmap table takes ownership and its handle is
// returned. On error the last error is set, with running out of memory kept apart from every other
// cause, and the result is null.
HBITMAP adopt(Result<std::unique_ptr<Bitmap>> created) {
  if (created.is_error()) {
    SetLastError(created.error().code == ErrorCode::OutOfMemory ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HBITMAP>(GdiObjects::instance().bitmaps().add(created.release_value()));
}

}  // namespace

// The DC is only checked for being valid. The format comes from compatible_format(), whichever DC
// is passed.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!resolve_dc(dc)) return nullptr;
  // An empty size gives a 1 x 1 monochrome bitmap, as it always has.
  if (width == 0 || height == 0) return adopt(Bitmap::create(1, 1, PixelFormat::Indexed1));
  auto created = Bitmap::create(width, height, compatible_format());
  // An 8-bit bitmap stores palette indexes, so it also needs the matching colour table. This has
  // to happen before adopt() takes the bitmap away.
  if (created && compatible_format() == PixelFormat::Indexed8)
    created.value()->surface().colors() = compatible_colors();
  return adopt(std::move(created));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
  if (planes != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  PixelFormat format;
  // These are the only depths accepted; 8 bits per pixel falls to the default and is refused.
  switch (bits_per_pixel) {
    case 1: format = PixelFormat::Indexed1; break;
    case 16: format = PixelFormat::Rgb565; break;
    case 24: format = PixelFormat::Bgr24; break;
    case 32: format = PixelFormat::Bgrx32; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
  auto created = Bitmap::create(width, height, format);
  if (created && bits) {
    // The rows come top-down, each padded to 2 bytes.
    Surface& s = created.value()->surface();
    // Rounds the row's bits up to whole 16-bit words, then turns them into bytes. Five pixels of
    // 24 bits are 120 bits: (120 + 15) / 16 = 8 words, so 16 bytes for 15 bytes of pixels.
    std::size_t stride = (static_cast<std::size_t>(width) * bits_per_pixel + 15) / 16 * 2;
    // Source and surface rows may be padded differently, so each row is copied on its own and by
    // the shorter of the two lengths. That keeps the read inside the caller's row.
    for (int y = 0; y < height; ++y)
      std::memcpy(s.row(y), static_cast<const std::uint8_t*>(bits) + stride * static_cast<std::size_t>(y),
                  std::min<std::size_t>(stride, static_cast<std::size_t>(row_bytes(format, width))));
  }
  return adopt(std::move(created));
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared before any check, so that the caller finds null here after every failure.
  if (bits) *bits = nullptr;
  // A null DC is accepted, but a DC that does not resolve is not. A file-mapping section is
  // refused, so the pixels always live in memory that the bitmap provides.
  if ((dc && !resolve_dc(dc)) || !info || section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto created = Bitmap::create_dib_section(*info, usage);
  // Read before adopt(), which moves the bitmap out of the result. The address stays good because
  // only the pointer to the bitmap moves, not the bitmap itself.
  void* memory = created ? created.value()->dib_bits() : nullptr;
  HBITMAP handle = adopt(std::move(created));
  if (handle && bits) *bits = memory;
  return handle;
}

// The DC only has to be valid: neither it nor its palette takes part in the transfer, and
// palette-index colour tables are refused.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  Bitmap* b = GdiObjects::instance().bitmap(bitmap);
  if (!resolve_dc(dc) || !b || !info || usage != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return get_dib_bits(*b, static_cast<int>(start), static_cast<int>(lines), bits, *info);
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int src_x, int src_y, UINT start_scan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  DeviceContext* d = resolve_dc(dc);
  if (!d || !info || usage != DIB_RGB_COLORS) return 0;
  return set_dib_bits_to_device(*d, x, y, static_cast<int>(width), static_cast<int>(height), src_x, src_y,
                                static_cast<int>(start_scan), static_cast<int>(lines), bits, *info);
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int src_x, int src_y, int src_width, int src_height,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  DeviceContext* d = resolve_dc(dc);
  if (!d || !info || !bits || usage != DIB_RGB_COLORS) return 0;
  if (!stretch_dib_bits(*d, x, y, width, height, src_x, src_y, src_width, src_height, bits, *info, rop)) return 0;
  // Success reports the source height as a positive count of lines: a source height of -120
  // returns 120.
  return src_height < 0 ? -src_height : src_height;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
  DeviceContext* d = resolve_dc(dst);
  if (!d) return FALSE;
  Point origin;
  const Surface* source = nullptr;
  // The source DC is looked up only when the raster operation reads it, so a pattern-only
  // operation may pass a null src.
  if (rop_uses_source(rop)) {
    DeviceContext* s = resolve_dc(src);
    if (!s) return FALSE;
    source = s->source(origin);
    // A valid source DC without a surface to read counts as success, and nothing is drawn.
    if (!source) return TRUE;
  }
  DrawTarget target = d->target();
  // source() also sets origin, where the DC's own area starts on that surface. Adding it turns the
  // caller's DC coordinates into surface coordinates.
  bit_blt(target, Rect::from_size(x, y, width, height), source, {src_x + origin.x, src_y + origin.y}, rop,
          d->pattern());
  return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, DWORD rop) {
  DeviceContext* d = resolve_dc(dst);
  if (!d) return FALSE;
  // Without a source there is nothing to stretch, so the source DC and its rectangle are ignored.
  if (!rop_uses_source(rop)) return PatBlt(dst, x, y, width, height, rop);
  DeviceContext* s = resolve_dc(src);
  if (!s) return FALSE;
  Point origin;
  const Surface* source = s->source(origin);
  if (!source) return TRUE;
  DrawTarget target = d->target();
  stretch_blt(target, x, y, width, height, *source, src_x + origin.x, src_y + origin.y, src_width, src_height, rop,
              d->pattern());
  return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* d = resolve_dc(dc);
  // There is no source here, so an operation that needs one fails instead of reading a null
  // surface.
  if (!d || rop_uses_source(rop)) return FALSE;
  // A negative size extends left or up from the starting point. The edge has to move before the
  // sign is flipped: x 10 with width -4 becomes x 6 with width 4.
  if (width < 0) x += width, width = -width;
  if (height < 0) y += height, height = -height;
  DrawTarget target = d->target();
  bit_blt(target, Rect::from_size(x, y, width, height), nullptr, {}, rop, d->pattern());
  return TRUE;
}
