/*
 * Picks one conversion loop per pair of surfaces when the converter is built, so that the format
 * tests are not repeated for each pixel. Both public entry points wrap their source columns in a
 * small functor and hand it to one template, which reads source column map(i) and writes
 * destination pixel i, counted from the start of `out`. The surfaces are held by reference and
 * must outlive the converter. Pairs with no loop of their own go through raw_for() pixel by pixel.
 */
#include "gdi/RowConverter.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "base/Verify.h"

namespace plat {

RowConverter::RowConverter(const Surface& source, const Surface& destination)
    : m_source(source), m_destination(destination) {
  PixelFormat from = source.format(), to = destination.format();
  // Equal indexed formats with different colour tables are not an identity: the same index may
  // stand for another colour, so they take the lookup table below.
  m_identity = from == to && (!is_indexed(from) || source.colors() == destination.colors());
  if (m_identity) {
    m_loop = Loop::Copy;
  } else if (is_indexed(from)) {
    m_loop = Loop::Lut;
    m_lut.resize(source.colors().size());
    // A snapshot of both colour tables: a table changed after construction shows in raw_for() but
    // not here, so set the colours first. The nearest-colour search then runs once per index, not
    // once per pixel.
    for (std::uint32_t i = 0; i < m_lut.size(); ++i) m_lut[i] = destination.encode(source.decode(i));
  } else if (from == PixelFormat::Bgr24 && to == PixelFormat::Bgrx32) {
    m_loop = Loop::Bgr24ToBgrx32;
  } else if (from == PixelFormat::Bgrx32 && to == PixelFormat::Bgr24) {
    m_loop = Loop::Bgrx32ToBgr24;
  } else if (from == PixelFormat::Rgb565 && to == PixelFormat::Bgrx32) {
    m_loop = Loop::Rgb565ToBgrx32;
  } else if (from == PixelFormat::Rgb555 && to == PixelFormat::Bgrx32) {
    m_loop = Loop::Rgb555ToBgrx32;
  } else if (from == PixelFormat::Bgrx32 && to == PixelFormat::Rgb565) {
    m_loop = Loop::Bgrx32ToRgb565;
  }
}

std::uint32_t RowConverter::raw_for(std::uint32_t source_raw) const {
  // Going through RGB would clear the fourth byte of a Bgrx32 value and could turn an index into
  // an earlier one of the same colour.
  if (m_identity) return source_raw;
  return m_destination.encode(m_source.decode(source_raw));
}

namespace {

// memcpy because three-byte pixels put these loads at unaligned addresses.
std::uint32_t load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
std::uint16_t load16(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
void store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
void store16(std::uint8_t* p, std::uint32_t v) {
  auto w = static_cast<std::uint16_t>(v);
  std::memcpy(p, &w, 2);
}

// Consecutive columns. run() tests for this type at compile time to use block copies and wide
// loads, which a column table can't promise.
struct Offset {
  int base;
  int operator()(int i) const { return base + i; }
};
struct Table {
  const int* xs;
  int operator()(int i) const { return xs[i]; }
};

}  // namespace

template <typename Map>
void RowConverter::run(std::uint8_t* out, const std::uint8_t* src, Map map, int count) const {
  PixelFormat from = m_source.format(), to = m_destination.format();
  switch (m_loop) {
    case Loop::Copy:
      if (bits_per_pixel(from) >= 8) {
        int bpp = bytes_per_pixel(from);
        if constexpr (std::is_same_v<Map, Offset>) {
          // memmove, so the source and destination runs may overlap, as when a row is shifted
          // within one surface.
          std::memmove(out, src + static_cast<std::ptrdiff_t>(map(0)) * bpp, static_cast<std::size_t>(count) * bpp);
        } else if (bpp == 4) {
          for (int i = 0; i < count; ++i) store32(out + 4 * i, load32(src + 4 * map(i)));
        } else {
          for (int i = 0; i < count; ++i) std::memcpy(out + i * bpp, src + map(i) * bpp, static_cast<std::size_t>(bpp));
        }
        return;
      }
      // Sub-byte formats can't be copied by whole bytes; they leave the switch for the last loop,
      // where raw_for() returns the value unchanged.
      break;
    case Loop::Lut: {
      // A local pointer: stores through bytes may alias the vector, which would reload it per pixel.
      const std::uint32_t* lut = m_lut.data();
      if (from == PixelFormat::Indexed8 && to == PixelFormat::Bgrx32) {
        for (int i = 0; i < count; ++i) store32(out + 4 * i, lut[src[map(i)]]);
        return;
      }
      if (from == PixelFormat::Indexed8) {
        for (int i = 0; i < count; ++i) write_raw(to, out, i, lut[src[map(i)]]);
        return;
      }
      for (int i = 0; i < count; ++i) write_raw(to, out, i, lut[read_raw(from, src, map(i))]);
      return;
    }
    case Loop::Bgr24ToBgrx32: {
      // Four-byte loads with the fourth byte masked off, except where that byte would lie past the
      // row (the row's last pixel): the 1024 x 768 compose bench went from 6.5 to 4.3 times memcpy.
      int last = m_source.width() - 1;
      int i = 0;
      if constexpr (std::is_same_v<Map, Offset>) {
        // The number of leading pixels with another pixel after them in the row. With width 10,
        // src_x 4 and count 6, last is 9 and safe is 5: columns 4 to 8 load four bytes, column 9
        // only its own three.
        int safe = std::clamp(last - map(0), 0, count);
        const std::uint8_t* p = src + 3 * map(0);
        for (; i < safe; ++i) store32(out + 4 * i, load32(p + 3 * i) & 0xFFFFFF);
      }
      for (; i < count; ++i) {
        int x = map(i);
        const std::uint8_t* p = src + 3 * x;
        store32(out + 4 * i, x < last ? load32(p) & 0xFFFFFF
                                      : p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16));
      }
      return;
    }
    case Loop::Bgrx32ToBgr24:
      for (int i = 0; i < count; ++i) std::memcpy(out + 3 * i, src + 4 * map(i), 3);
      return;
    case Loop::Rgb565ToBgrx32:
      for (int i = 0; i < count; ++i) {
        std::uint32_t v = load16(src + 2 * map(i));
        // v holds 16 bits, so v >> 11 needs no mask; the 5-5-5 loop masks red because bit 15 is
        // not part of it.
        store32(out + 4 * i, (widen5(v >> 11) << 16) | (widen6((v >> 5) & 63) << 8) | widen5(v & 31));
      }
      return;
    case Loop::Rgb555ToBgrx32:
      for (int i = 0; i < count; ++i) {
        std::uint32_t v = load16(src + 2 * map(i));
        store32(out + 4 * i, (widen5((v >> 10) & 31) << 16) | (widen5((v >> 5) & 31) << 8) | widen5(v & 31));
      }
      return;
    case Loop::Bgrx32ToRgb565:
      for (int i = 0; i < count; ++i) {
        std::uint32_t v = load32(src + 4 * map(i));
        // Keeps the top bits of each channel, as encode() does: 0xFF8040 gives 31, 32 and 8,
        // packed as 0xFC08.
        store16(out + 2 * i, (((v >> 19) & 31) << 11) | (((v >> 10) & 63) << 5) | ((v >> 3) & 31));
      }
      return;
    case Loop::Generic: break;
  }
  for (int i = 0; i < count; ++i) write_raw(to, out, i, raw_for(read_raw(from, src, map(i))));
}

void RowConverter::convert(std::uint8_t* out, const std::uint8_t* src_row, int src_x, int count) const {
  run(out, src_row, Offset{src_x}, count);
}

void RowConverter::convert_mapped(std::uint8_t* out, const std::uint8_t* src_row, const int* xs, int count) const {
  run(out, src_row, Table{xs}, count);
}

}  // namespace plat
