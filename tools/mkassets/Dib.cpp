/*
 * Converts between pictures in memory and headerless bitmaps, writing 8-bit records and reading
 * 8-bit or 24-bit ones. Both directions turn the rows over, since the stored rows run from the
 * bottom up, and swap the order of red and blue. Numbers are put together byte by byte, so the
 * layout does not depend on the host's byte order.
 */
#include "Dib.h"

#include <cstring>

namespace mkassets::ui {

namespace {

void put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  for (int k = 0; k < 4; ++k) v[at + k] = static_cast<std::uint8_t>(x >> (8 * k));
}

std::uint32_t get32(const std::vector<std::uint8_t>& v, std::size_t at) {
  std::uint32_t x = 0;
  for (int k = 0; k < 4; ++k) x |= static_cast<std::uint32_t>(v[at + k]) << (8 * k);
  return x;
}

}  // namespace

std::vector<std::uint8_t> make_dib8(const IndexedImage& image, const PaletteTable& palette) {
  // Rounds the row up to a multiple of four: width 5 gives 8, width 8 stays 8.
  const std::size_t row = (static_cast<std::size_t>(image.width) + 3) & ~std::size_t{3};
  const std::size_t pixels = row * image.height;
  // Zero filling supplies the header fields not set below, the fourth byte of each colour and the
  // row padding.
  std::vector<std::uint8_t> dib(40 + 1024 + pixels, 0);
  put32(dib, 0, 40);
  put32(dib, 4, static_cast<std::uint32_t>(image.width));
  put32(dib, 8, static_cast<std::uint32_t>(image.height));  // positive: bottom-up
  dib[12] = 1;                                                // planes
  dib[14] = 8;                                                // bits per pixel
  put32(dib, 20, static_cast<std::uint32_t>(pixels));
  put32(dib, 32, 256);  // colours used
  for (int i = 0; i < 256; ++i) {
    dib[40 + 4 * i] = palette[i].b;
    dib[40 + 4 * i + 1] = palette[i].g;
    dib[40 + 4 * i + 2] = palette[i].r;
  }
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&dib[40 + 1024 + (image.height - 1 - y) * row], &image.pixels[static_cast<std::size_t>(y) * image.width],
                image.width);
  return dib;
}

std::vector<std::uint8_t> dib_to_rgba(const std::vector<std::uint8_t>& dib, int* width, int* height) {
  if (dib.size() < 40 || get32(dib, 0) != 40) return {};
  // A top-down bitmap stores a negative height, which the h <= 0 test below turns away.
  const int w = static_cast<int>(get32(dib, 4)), h = static_cast<int>(get32(dib, 8));
  const int bits = dib[14];
  std::size_t colours = get32(dib, 32);
  // In an 8-bit bitmap a count of 0 stands for the full table.
  if (colours == 0 && bits == 8) colours = 256;
  if (w <= 0 || h <= 0 || (bits != 8 && bits != 24)) return {};
  const std::size_t row = (static_cast<std::size_t>(w) * (bits / 8) + 3) & ~std::size_t{3};
  const std::size_t start = 40 + 4 * colours;
  if (dib.size() < start + row * h || colours > 256) return {};
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* src = &dib[start + (h - 1 - y) * row + x * (bits / 8)];
      static const std::uint8_t black[3] = {0, 0, 0};
      // An index past the end of a short colour table shows as black.
      const std::uint8_t* bgr = bits == 24 ? src : src[0] < colours ? &dib[40 + 4 * src[0]] : black;
      std::uint8_t* p = &out[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = bgr[2], p[1] = bgr[1], p[2] = bgr[0], p[3] = 255;
    }
  *width = w;
  *height = h;
  return out;
}

}  // namespace mkassets::ui
