/*
 * Stores pixels in seven formats and translates between stored values and 0x00RRGGBB. read_raw()
 * and write_raw() know only the layout of a row, while encode() and decode() know only the meaning
 * of a value, including the colour table. The pixel methods join the two after checking the
 * coordinates. The row functions check nothing, so their callers must keep x inside the row.
 */
#include "gdi/Surface.h"

#include <cstring>

#include "base/Verify.h"

namespace plat {
namespace {

// Zero marks a format without a colour table; is_indexed() relies on this.
std::size_t table_size(PixelFormat format) {
  switch (format) {
    case PixelFormat::Indexed1: return 2;
    case PixelFormat::Indexed4: return 16;
    case PixelFormat::Indexed8: return 256;
    default: return 0;
  }
}

}  // namespace

int bits_per_pixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::Indexed1: return 1;
    case PixelFormat::Indexed4: return 4;
    case PixelFormat::Indexed8: return 8;
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: return 16;
    case PixelFormat::Bgr24: return 24;
    case PixelFormat::Bgrx32: return 32;
  }
  PLAT_VERIFY_NOT_REACHED();
}

int bytes_per_pixel(PixelFormat format) {
  int bits = bits_per_pixel(format);
  PLAT_VERIFY(bits >= 8);
  return bits / 8;
}

bool is_indexed(PixelFormat format) { return table_size(format) != 0; }

int row_bytes(PixelFormat format, int width) {
  // Rounds up to whole 32-bit units: five Bgr24 pixels are 120 bits, (120 + 31) / 32 is 4, so 16
  // bytes. The product is 64-bit so that a large width doesn't overflow before the division.
  return static_cast<int>((static_cast<std::int64_t>(width) * bits_per_pixel(format) + 31) / 32 * 4);
}

Surface::Surface(int width, int height, PixelFormat format)
    : m_width(width), m_height(height), m_format(format), m_pitch(row_bytes(format, width)) {
  PLAT_VERIFY(width > 0 && height > 0);
  m_owned.assign(static_cast<std::size_t>(m_pitch) * static_cast<std::size_t>(height), 0);
  m_first_row = m_owned.data();
  m_colors.assign(table_size(format), PaletteEntry{0, 0, 0});
  // A new monochrome surface is usable at once, with 0 black and 1 white. The viewing constructor
  // leaves all its entries black, so its colours must be set through colors().
  if (format == PixelFormat::Indexed1) m_colors[1] = {255, 255, 255};
}

// Nothing is copied or freed here: the memory must outlive the surface and hold `height` rows at
// this pitch.
Surface::Surface(int width, int height, PixelFormat format, std::uint8_t* first_row, int pitch)
    : m_width(width), m_height(height), m_format(format), m_pitch(pitch), m_first_row(first_row) {
  PLAT_VERIFY(width > 0 && height > 0 && first_row);
  m_colors.assign(table_size(format), PaletteEntry{0, 0, 0});
}

std::uint32_t read_raw(PixelFormat format, const std::uint8_t* row, int x) {
  switch (format) {
    // Pixel 0 is bit 7. Pixel 10 lies in byte 1 and is shifted down by 5.
    case PixelFormat::Indexed1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case PixelFormat::Indexed4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case PixelFormat::Indexed8: return row[x];
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: {
      std::uint16_t v;
      std::memcpy(&v, row + 2 * x, 2);
      return v;
    }
    case PixelFormat::Bgr24:
      return row[3 * x] | (row[3 * x + 1] << 8) | (static_cast<std::uint32_t>(row[3 * x + 2]) << 16);
    case PixelFormat::Bgrx32: {
      std::uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      // The unused fourth byte comes along; decode() masks it off.
      return v;
    }
  }
  PLAT_VERIFY_NOT_REACHED();
}

void write_raw(PixelFormat format, std::uint8_t* row, int x, std::uint32_t value) {
  switch (format) {
    case PixelFormat::Indexed1: {
      // Only this pixel's bit is changed, since its seven neighbours share the byte.
      auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = static_cast<std::uint8_t>((value & 1) ? row[x >> 3] | bit : row[x >> 3] & ~bit);
      return;
    }
    case PixelFormat::Indexed4: {
      std::uint8_t& b = row[x >> 1];
      b = static_cast<std::uint8_t>((x & 1) ? (b & 0xF0) | (value & 0x0F) : (b & 0x0F) | ((value & 0x0F) << 4));
      return;
    }
    case PixelFormat::Indexed8: row[x] = static_cast<std::uint8_t>(value); return;
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: {
      auto v = static_cast<std::uint16_t>(value);
      std::memcpy(row + 2 * x, &v, 2);
      return;
    }
    case PixelFormat::Bgr24:
      row[3 * x] = static_cast<std::uint8_t>(value);
      row[3 * x + 1] = static_cast<std::uint8_t>(value >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(value >> 16);
      return;
    case PixelFormat::Bgrx32: std::memcpy(row + 4 * x, &value, 4); return;
  }
}

std::uint32_t Surface::pixel_raw(int x, int y) const {
  PLAT_VERIFY(x >= 0 && x < m_width && y >= 0 && y < m_height);
  return read_raw(m_format, row(y), x);
}

void Surface::set_pixel_raw(int x, int y, std::uint32_t value) {
  PLAT_VERIFY(x >= 0 && x < m_width && y >= 0 && y < m_height);
  write_raw(m_format, row(y), x, value);
}

std::uint32_t Surface::encode(std::uint32_t rgb) const {
  std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  switch (m_format) {
    // Low bits are cut off, not rounded: 0xFF8040 gives 31, 16 and 8, stored as 0x7E08.
    case PixelFormat::Rgb555: return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    case PixelFormat::Rgb565: return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case PixelFormat::Bgr24:
    case PixelFormat::Bgrx32: return rgb & 0xFFFFFF;
    default: break;
  }
  // Indexed: the nearest colour of the table, the first of equals.
  std::uint32_t best = 0;
  std::int64_t best_distance = INT64_MAX;
  for (std::size_t i = 0; i < m_colors.size(); ++i) {
    // Signed differences, because a channel may lie below the table's; unsigned ones would wrap
    // around.
    std::int64_t dr = static_cast<int>(r) - m_colors[i].r, dg = static_cast<int>(g) - m_colors[i].g,
                 db = static_cast<int>(b) - m_colors[i].b;
    std::int64_t distance = dr * dr + dg * dg + db * db;
    // Strictly less, so among equal distances the lowest index stays. A table with duplicate
    // colours thus encodes the same way every time.
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<std::uint32_t>(i);
    }
  }
  return best;
}

std::uint32_t Surface::decode(std::uint32_t raw) const {
  switch (m_format) {
    case PixelFormat::Rgb555:
      // Widening doesn't bring back the bits encode() cut: 0x7E08 decodes to 0xFF8442. Encoding
      // that again gives 0x7E08, so stored values survive the round trip.
      return (widen5((raw >> 10) & 31) << 16) | (widen5((raw >> 5) & 31) << 8) | widen5(raw & 31);
    case PixelFormat::Rgb565:
      return (widen5((raw >> 11) & 31) << 16) | (widen6((raw >> 5) & 63) << 8) | widen5(raw & 31);
    case PixelFormat::Bgr24:
    case PixelFormat::Bgrx32: return raw & 0xFFFFFF;
    default: break;
  }
  // An index beyond the table reads as black instead of past its end.
  if (raw >= m_colors.size()) return 0;
  const PaletteEntry& e = m_colors[raw];
  return (static_cast<std::uint32_t>(e.r) << 16) | (e.g << 8) | e.b;
}

std::uint32_t Surface::pixel_rgb(int x, int y) const { return decode(pixel_raw(x, y)); }

// Reading the pixel back may give another colour: the nearest table entry, or channels with fewer
// bits.
void Surface::set_pixel_rgb(int x, int y, std::uint32_t rgb) { set_pixel_raw(x, y, encode(rgb)); }

}  // namespace plat
