#pragma once
// A block of pixels in one of the formats the layer draws: the screen framebuffer, compatible bitmaps,
// DIB sections and printer pages are all Surfaces. Rows are addressed top-down through row(y);
// a bottom-up DIB section is a Surface with a negative pitch over the DIB's own memory.

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

enum class PixelFormat {
  Indexed1,  // one bit per pixel, most significant bit first, colour table (monochrome bitmaps)
  Indexed4,  // four bits per pixel, high nibble first, colour table (only drawn from)
  Indexed8,  // one byte per pixel, colour table
  Rgb555,    // 16 bits: x1 r5 g5 b5
  Rgb565,    // 16 bits: r5 g6 b5
  Bgr24,     // B G R
  Bgrx32,    // B G R x (masks 0x00FF0000, 0x0000FF00, 0x000000FF)
};

int bits_per_pixel(PixelFormat format);
// Byte-sized formats only (8 bits and up).
int bytes_per_pixel(PixelFormat format);
bool is_indexed(PixelFormat format);
// Row size of a DIB or bitmap of this format: padded to 4 bytes.
int row_bytes(PixelFormat format, int width);

// 5- and 6-bit channels widened to 8 bits (the top bits repeat, so full scale stays full scale).
constexpr std::uint32_t widen5(std::uint32_t v) { return (v << 3) | (v >> 2); }
constexpr std::uint32_t widen6(std::uint32_t v) { return (v << 2) | (v >> 4); }

// The stored value of pixel x of a row in `format`, and its writer (which keeps the other pixels of
// a shared byte in sub-byte formats).
std::uint32_t read_raw(PixelFormat format, const std::uint8_t* row, int x);
void write_raw(PixelFormat format, std::uint8_t* row, int x, std::uint32_t value);

struct PaletteEntry {
  std::uint8_t r, g, b;
  bool operator==(const PaletteEntry&) const = default;
};

class Surface {
 public:
  // Owns zero-filled memory; rows padded to 4 bytes.
  Surface(int width, int height, PixelFormat format);
  // Views memory owned elsewhere (a DIB section's bits); pitch may be negative for bottom-up rows,
  // in which case `first_row` points at the top row.
  Surface(int width, int height, PixelFormat format, std::uint8_t* first_row, int pitch);

  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int width() const { return m_width; }
  int height() const { return m_height; }
  PixelFormat format() const { return m_format; }
  int pitch() const { return m_pitch; }
  std::uint8_t* row(int y) { return m_first_row + static_cast<std::ptrdiff_t>(y) * m_pitch; }
  const std::uint8_t* row(int y) const { return m_first_row + static_cast<std::ptrdiff_t>(y) * m_pitch; }

  // Colour table of an indexed surface (2, 16 or 256 entries, as its format holds).
  std::vector<PaletteEntry>& colors() { return m_colors; }
  const std::vector<PaletteEntry>& colors() const { return m_colors; }

  // Pixel read/write as 0x00RRGGBB, converting from/to the surface's format (slow paths for tests
  // and reference implementations). Writing to an indexed surface picks the nearest table colour.
  std::uint32_t pixel_rgb(int x, int y) const;
  void set_pixel_rgb(int x, int y, std::uint32_t rgb);

  // The raw stored value of a pixel (an index, or the packed bits), and its writer.
  std::uint32_t pixel_raw(int x, int y) const;
  void set_pixel_raw(int x, int y, std::uint32_t value);

  // The raw value that stands for an RGB colour in this surface, and back.
  std::uint32_t encode(std::uint32_t rgb) const;
  std::uint32_t decode(std::uint32_t raw) const;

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
