#include "backend/sdl/ScaledCopy.h"

#include <cstring>
#include <vector>

#include "base/Verify.h"

namespace plat {
namespace {

template <typename Pixel>
void widen(const std::uint8_t* from, std::uint8_t* to, int count, int scale) {
  const auto* in = reinterpret_cast<const Pixel*>(from);
  auto* out = reinterpret_cast<Pixel*>(to);
  for (int i = 0; i < count; ++i)
    for (int k = 0; k < scale; ++k) *out++ = in[i];
}

// Each pixel repeated `scale` times along the row.
void widen_row(const std::uint8_t* from, std::uint8_t* to, int count, int bytes, int scale) {
  switch (bytes) {
    case 4: widen<std::uint32_t>(from, to, count, scale); break;
    case 2: widen<std::uint16_t>(from, to, count, scale); break;
    default:
      for (int i = 0; i < count; ++i)
        for (int k = 0; k < scale; ++k, to += bytes) std::memcpy(to, from + i * bytes, static_cast<std::size_t>(bytes));
  }
}

}  // namespace

Uint32 sdl_format_of(const Surface& framebuffer) {
  PLAT_VERIFY(framebuffer.format() == PixelFormat::Bgrx32 || framebuffer.format() == PixelFormat::Rgb565);
  return framebuffer.format() == PixelFormat::Rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
}

void copy_scaled(const Surface& framebuffer, const Rect& rect, SDL_Surface& window, int origin_x, int origin_y,
                 int scale) {
  PLAT_VERIFY(scale >= 1 && !rect.is_empty());
  PLAT_VERIFY(rect.left >= 0 && rect.top >= 0 && rect.right <= framebuffer.width() &&
              rect.bottom <= framebuffer.height());
  const int x0 = origin_x + rect.left * scale, y0 = origin_y + rect.top * scale;
  PLAT_VERIFY(x0 >= 0 && y0 >= 0 && origin_x + rect.right * scale <= window.w &&
              origin_y + rect.bottom * scale <= window.h);
  const Uint32 from_format = sdl_format_of(framebuffer), to_format = window.format->format;
  const int bytes = window.format->BytesPerPixel;
  const int width = rect.width();
  const std::size_t in_bytes = static_cast<std::size_t>(width) * bytes_per_pixel(framebuffer.format());
  const std::size_t out_bytes = static_cast<std::size_t>(width) * scale * bytes;
  auto* pixels = static_cast<std::uint8_t*>(window.pixels);
  // The same format at scale 1 is a copy of rows; otherwise a row is converted once into `row`.
  std::vector<std::uint8_t> row(from_format == to_format ? 0 : static_cast<std::size_t>(width) * bytes);
  for (int y = rect.top; y < rect.bottom; ++y) {
    const std::uint8_t* source = framebuffer.row(y) + static_cast<std::size_t>(rect.left) * bytes_per_pixel(framebuffer.format());
    if (!row.empty()) {
      SDL_ConvertPixels(width, 1, from_format, source, static_cast<int>(in_bytes), to_format, row.data(),
                        static_cast<int>(row.size()));
      source = row.data();
    }
    std::uint8_t* first = pixels + static_cast<std::ptrdiff_t>(y0 + (y - rect.top) * scale) * window.pitch +
                          static_cast<std::ptrdiff_t>(x0) * bytes;
    if (scale == 1) {
      std::memcpy(first, source, out_bytes);
      continue;
    }
    widen_row(source, first, width, bytes, scale);
    for (int k = 1; k < scale; ++k) std::memcpy(first + static_cast<std::ptrdiff_t>(k) * window.pitch, first, out_bytes);
  }
}

}  // namespace plat
