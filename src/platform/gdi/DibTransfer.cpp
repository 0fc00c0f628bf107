/*
 * Moves pixels between DIB memory and a DC or bitmap. Each transfer wraps the memory with
 * DibImage::view, converts the caller's row numbering into rows counted from the top of that view,
 * and leaves the copying to bit_blt or stretch_blt. get_dib_bits runs the other way: the view is
 * the target, and the caller's header is also an output that receives a description, masks or a
 * colour table.
 */
#include "gdi/DibTransfer.h"

#include <algorithm>
#include <cstring>

#include "gdi/Raster.h"
#include "gdi/Screen.h"

namespace plat {
namespace {

// The colour table a bitmap's pixels are given in when GetDIBits asks for an indexed format: the
// bitmap's own when it has one of that size, else a fixed table.
std::vector<PaletteEntry> table_for(const Surface& bitmap, PixelFormat wanted) {
  if (bitmap.format() == wanted) return bitmap.colors();
  switch (wanted) {
    case PixelFormat::Indexed1: return {{0, 0, 0}, {255, 255, 255}};
    case PixelFormat::Indexed4: {
      std::vector<PaletteEntry> t;
      for (int i = 0; i < 16; ++i) {
        // Bits 4, 2 and 1 of the index switch on red, green and blue, and bit 8 picks the bright
        // level: 3 gives {0, 128, 128} and 9 gives {0, 0, 255}.
        auto level = static_cast<std::uint8_t>(i & 8 ? 255 : 128);
        t.push_back({static_cast<std::uint8_t>(i & 4 ? level : 0), static_cast<std::uint8_t>(i & 2 ? level : 0),
                     static_cast<std::uint8_t>(i & 1 ? level : 0)});
      }
      // The rule above would make entry 7 the darker grey and entry 8 a second black, so both are
      // replaced by light and dark grey.
      t[7] = {192, 192, 192};
      t[8] = {128, 128, 128};
      return t;
    }
    default: return compatible_colors();
  }
}

void write_table(BITMAPINFO& info, const std::vector<PaletteEntry>& colors) {
  // Relies on biSize being one of the known header sizes, which get_dib_bits checks before
  // anything is written.
  auto* out = reinterpret_cast<std::uint8_t*>(&info) + info.bmiHeader.biSize;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    out[4 * i] = colors[i].b;
    out[4 * i + 1] = colors[i].g;
    out[4 * i + 2] = colors[i].r;
    out[4 * i + 3] = 0;
  }
}

void write_masks(BITMAPINFO& info, PixelFormat format) {
  DWORD masks[3];
  format_masks(format, masks);
  std::memcpy(dib_masks(info), masks, sizeof masks);
}

}  // namespace

int set_dib_bits_to_device(DeviceContext& dc, int x, int y, int width, int height, int src_x, int src_y, int start_scan,
                           int lines, const void* bits, const BITMAPINFO& info) {
  int full = info.bmiHeader.biHeight < 0 ? -info.bmiHeader.biHeight : info.bmiHeader.biHeight;
  if (!bits || width <= 0 || height <= 0 || start_scan < 0 || start_scan >= full) return 0;
  // Cuts the band to the scans the picture has: with 10 rows, start 8 and 5 lines, 2 remain. The
  // return value is this reduced count.
  lines = std::min(lines, full - start_scan);
  if (lines <= 0) return 0;
  auto band = DibImage::view(info, bits, lines);
  if (!band) return 0;
  // The band's top row: scan start + lines - 1 of a bottom-up picture, scan start of a top-down one.
  int first = band->top_down() ? src_y - start_scan : start_scan + lines - src_y - height;
  DrawTarget target = dc.target();
  // For a bottom-up picture of 10 rows sent whole, src_y 2 and height 3 give first = 0 + 10 - 2 -
  // 3 = 5. Band rows 5 to 7 are scans 4, 3 and 2.
  bit_blt(target, Rect::from_size(x, y, width, height), &band->surface(), {src_x, first}, SRCCOPY, std::nullopt);
  return lines;
}

bool stretch_dib_bits(DeviceContext& dc, int x, int y, int width, int height, int src_x, int src_y, int src_width,
                      int src_height, const void* bits, const BITMAPINFO& info, DWORD rop) {
  auto image = DibImage::view(info, bits);
  if (!image) return false;
  // The view counts rows from the top, so a bottom-up rectangle is flipped: height 10, src_y 2 and
  // src_height 3 start at row 5.
  int top = image->top_down() ? src_y : image->height() - src_y - src_height;
  DrawTarget target = dc.target();
  stretch_blt(target, x, y, width, height, image->surface(), src_x, top, src_width, src_height, rop, dc.pattern());
  return true;
}

int get_dib_bits(Bitmap& bitmap, int start, int lines, void* bits, BITMAPINFO& info) {
  BITMAPINFOHEADER& h = info.bmiHeader;
  if (!dib_header_size_known(h.biSize)) return 0;
  const Surface& surface = bitmap.surface();
  if (h.biBitCount == 0) {
    // A bit count of 0 only asks for a description, so there is no format in which bits could be
    // filled.
    if (bits) return 0;
    int depth = bits_per_pixel(surface.format());
    h.biWidth = surface.width();
    // The positive height describes the bitmap as bottom-up, whatever sign the caller had put
    // there.
    h.biHeight = surface.height();
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(depth);
    // The device formats are described by their masks; a 16-bit DIB section made without masks is 5-5-5.
    bool plain = bitmap.is_dib_section() && bitmap.dib_header().biCompression == BI_RGB;
    h.biCompression = (depth == 16 || depth == 32) && !plain ? BI_BITFIELDS : BI_RGB;
    h.biSizeImage = static_cast<DWORD>(row_bytes(surface.format(), surface.width()) * surface.height());
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    return surface.height();
  }

  DWORD masks[3] = {};
  // The caller's own mask values are not consulted. A 16-bit request gets 5-6-5 if the bitmap has
  // that format and 5-5-5 otherwise; other depths get the 8-8-8 masks, which dib_format accepts
  // only at 32 bits.
  if (h.biCompression == BI_BITFIELDS) {
    if (h.biBitCount == 16)
      format_masks(surface.format() == PixelFormat::Rgb565 ? PixelFormat::Rgb565 : PixelFormat::Rgb555, masks);
    else
      format_masks(PixelFormat::Bgrx32, masks);
  }
  auto format = dib_format(h, masks);
  if (!format || h.biWidth < 1) return 0;
  if (!bits) {
    if (h.biCompression == BI_BITFIELDS)
      write_masks(info, *format);
    else if (is_indexed(*format))
      write_table(info, table_for(surface, *format));
    h.biSizeImage = static_cast<DWORD>(row_bytes(*format, h.biWidth) * std::abs(h.biHeight));
    return surface.height();
  }

  int full = surface.height();
  if (start < 0 || start >= full) return 0;
  lines = std::min(lines, full - start);
  if (lines <= 0) return 0;
  // Must come before DibImage::view, which reads the masks back from info to determine the band's
  // format.
  if (h.biCompression == BI_BITFIELDS) write_masks(info, *format);
  auto band = DibImage::view(info, bits, lines);
  if (!band) return 0;
  if (is_indexed(*format)) {
    // The view loaded its colours from whatever info held on entry. They are replaced before the
    // blit, and the same table goes back to the caller, so pixel indices and table agree.
    band->surface().colors() = table_for(surface, *format);
    write_table(info, band->surface().colors());
  }
  DrawTarget target;
  target.surface = &band->surface();
  target.clip = Region(Rect{0, 0, band->surface().width(), lines});
  // Band row 0 is scan start + lines - 1 (bottom-up) or scan start (top-down) of the bitmap.
  int first = band->top_down() ? start : full - start - lines;
  // With 10 rows, start 2 and 3 lines, a bottom-up band begins at bitmap row 10 - 2 - 3 = 5 and
  // takes rows 5 to 7.
  bit_blt(target, Rect{0, 0, band->surface().width(), lines}, &surface, {0, first}, SRCCOPY, std::nullopt);
  return lines;
}

}  // namespace plat
