/*
 * Turns a BITMAPINFO and its pixel memory into a Surface that addresses the rows in place.
 * DibImage::view checks the header, maps bit count, compression and masks to a PixelFormat,
 * locates the pixels and copies the colour table into the Surface. The dib_ helpers share one idea
 * of the layout: header, then masks or colour table, then rows. The transfer functions also call
 * some of them directly when they fill in a caller's header.
 */
#include "gdi/DibImage.h"

#include <algorithm>
#include <cstring>

#include "base/Verify.h"

namespace plat {

std::optional<PixelFormat> dib_format(const BITMAPINFOHEADER& header, const DWORD* masks) {
  // The masks are read only for BI_BITFIELDS at 16 or 32 bits. Masks that match no listed set give
  // nullopt, not the nearest format.
  auto masks_are = [&](DWORD r, DWORD g, DWORD b) { return masks[0] == r && masks[1] == g && masks[2] == b; };
  switch (header.biBitCount) {
    case 1:
      if (header.biCompression == BI_RGB) return PixelFormat::Indexed1;
      break;
    case 4:
      if (header.biCompression == BI_RGB) return PixelFormat::Indexed4;
      break;
    case 8:
      if (header.biCompression == BI_RGB) return PixelFormat::Indexed8;
      break;
    case 16:
      if (header.biCompression == BI_RGB) return PixelFormat::Rgb555;
      if (header.biCompression == BI_BITFIELDS) {
        if (masks_are(0x7C00, 0x03E0, 0x001F)) return PixelFormat::Rgb555;
        if (masks_are(0xF800, 0x07E0, 0x001F)) return PixelFormat::Rgb565;
      }
      break;
    case 24:
      if (header.biCompression == BI_RGB) return PixelFormat::Bgr24;
      break;
    case 32:
      if (header.biCompression == BI_RGB ||
          (header.biCompression == BI_BITFIELDS && masks_are(0x00FF0000, 0x0000FF00, 0x000000FF)))
        return PixelFormat::Bgrx32;
      break;
    default: break;
  }
  return std::nullopt;
}

int dib_color_count(const BITMAPINFOHEADER& header) {
  if (header.biBitCount > 8) return 0;
  int full = 1 << header.biBitCount;
  // Zero means a full table and a larger count is cut to it: at 8 bits, biClrUsed 0 or 300 gives
  // 256, while 20 gives 20.
  if (header.biClrUsed == 0 || header.biClrUsed > static_cast<DWORD>(full)) return full;
  return static_cast<int>(header.biClrUsed);
}

void format_masks(PixelFormat format, DWORD masks[3]) {
  switch (format) {
    case PixelFormat::Rgb555: masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F; return;
    case PixelFormat::Rgb565: masks[0] = 0xF800, masks[1] = 0x07E0, masks[2] = 0x001F; return;
    default: masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF; return;
  }
}

bool dib_header_size_known(DWORD size) { return size == 40 || size == 108 || size == 124; }

const std::uint8_t* dib_table(const BITMAPINFO& info) {
  PLAT_VERIFY(dib_header_size_known(info.bmiHeader.biSize));
  return reinterpret_cast<const std::uint8_t*>(&info) + info.bmiHeader.biSize;
}

std::uint8_t* dib_masks(BITMAPINFO& info) { return reinterpret_cast<std::uint8_t*>(&info) + sizeof(BITMAPINFOHEADER); }

std::size_t dib_table_bytes(const BITMAPINFOHEADER& header) {
  // Three DWORD masks follow a 40-byte header. The longer headers contain them already, so they
  // add nothing here.
  if (header.biCompression == BI_BITFIELDS) return header.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
  return static_cast<std::size_t>(dib_color_count(header)) * 4;
}

std::unique_ptr<DibImage> DibImage::view(const BITMAPINFO& info, const void* bits, std::optional<int> rows) {
  const BITMAPINFOHEADER& header = info.bmiHeader;
  // INT32_MIN has no positive counterpart in an int, so it has to be rejected before the height is
  // negated below.
  if (!dib_header_size_known(header.biSize) || header.biWidth < 1 || header.biHeight == 0 ||
      header.biHeight == INT32_MIN)
    return nullptr;
  DWORD masks[3] = {};
  if (header.biCompression == BI_BITFIELDS)
    std::memcpy(masks, dib_masks(const_cast<BITMAPINFO&>(info)), sizeof masks);
  auto format = dib_format(header, masks);
  if (!format) return nullptr;
  int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  int stored = rows.value_or(height);
  if (stored < 1) return nullptr;
  int stride = row_bytes(*format, header.biWidth);
  // Multiplied in 64 bits, because stride times rows can pass the int range before the limit is
  // tested.
  if (static_cast<std::int64_t>(stride) * stored > MAX_BITMAP_BYTES) return nullptr;
  auto* memory = static_cast<std::uint8_t*>(const_cast<void*>(bits));
  if (!memory) memory = const_cast<std::uint8_t*>(dib_table(info)) + dib_table_bytes(header);

  std::unique_ptr<DibImage> image(new DibImage);
  image->m_top_down = header.biHeight < 0;
  image->m_width = header.biWidth;
  image->m_height = height;
  // Surface row 0 is the top of the picture, which bottom-up memory stores last. With stride 8 and
  // 3 rows the Surface starts at byte 16 and steps by -8.
  std::uint8_t* top = image->m_top_down ? memory : memory + static_cast<std::ptrdiff_t>(stride) * (stored - 1);
  image->m_surface =
      std::make_unique<Surface>(header.biWidth, stored, *format, top, image->m_top_down ? stride : -stride);
  auto& colors = image->m_surface->colors();
  int count = std::min<int>(dib_color_count(header), static_cast<int>(colors.size()));
  const std::uint8_t* table = dib_table(info);
  // Table entries are four bytes: blue, green, red, unused. Formats above 8 bits have a count of 0
  // and skip the loop.
  for (int i = 0; i < count; ++i)
    colors[static_cast<std::size_t>(i)] = {table[4 * i + 2], table[4 * i + 1], table[4 * i]};
  return image;
}

}  // namespace plat
