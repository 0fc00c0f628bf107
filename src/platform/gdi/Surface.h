#pragma once
// A block of pixels in one of the formats the layer draws: the screen framebuffer, compatible bitmaps,
// DIB sections and printer pages are all Surfaces. Rows are addressed top-down through row(y);
// a bottom-up DIB section is a Surface with a negative pitch over the DIB's own memory.

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

enum class PixelFormat {
  Indexed8,  // one byte per pixel, colour table
  Rgb555,    // 16 bits: x1 r5 g5 b5
  Rgb565,    // 16 bits: r5 g6 b5
  Bgr24,     // B G R
  Bgrx32,    // B G R x (masks 0x00FF0000, 0x0000FF00, 0x000000FF)
};

int bytes_per_pixel(PixelFormat format);

struct PaletteEntry {
  std::uint8_t r, g, b;
};

class Surface {
 public:
  // Owns zero-filled memory; rows padded to 4 bytes.
  Surface(int width, int height, PixelFormat format);
  // Views memory owned elsewhere (a DIB section's bits); pitch may be negative for bottom-up rows,
  // in which case `first_row` points at the top row.
  Surface(int width, int height, PixelFormat format, std::uint8_t* first_row, int pitch);

  int width() const { return m_width; }
  int height() const { return m_height; }
  PixelFormat format() const { return m_format; }
  int pitch() const { return m_pitch; }
  std::uint8_t* row(int y) { return m_first_row + static_cast<std::ptrdiff_t>(y) * m_pitch; }
  const std::uint8_t* row(int y) const { return m_first_row + static_cast<std::ptrdiff_t>(y) * m_pitch; }

  // Colour table of an Indexed8 surface (256 entries).
  std::vector<PaletteEntry>& colors() { return m_colors; }
  const std::vector<PaletteEntry>& colors() const { return m_colors; }

  // Pixel read/write as 0x00RRGGBB, converting from/to the surface's format (slow paths for tests
  // and reference implementations).
  std::uint32_t pixel_rgb(int x, int y) const;
  void set_pixel_rgb(int x, int y, std::uint32_t rgb);

 private:
  int m_width;
  int m_height;
  PixelFormat m_format;
  int m_pitch;
  std::vector<std::uint8_t> m_owned;
  std::uint8_t* m_first_row;
  std::vector<PaletteEntry> m_colors;
};

}  // namespace plat
