#pragma once
// Converts runs of pixels from one surface's format to another's raw values: the format conversion
// under every blit, stretch and DIB transfer. The reference rule is raw_for(): the same format (and,
// for indexed formats, the same colour table) copies the stored value, anything else goes through
// RGB, writing the nearest colour into indexed surfaces. The run loops pick a fast loop for the pairs
// the program uses (lookup tables for indexed sources) and compute exactly the reference values.

#include <cstdint>
#include <vector>

#include "gdi/Surface.h"

namespace plat {

class RowConverter {
 public:
  RowConverter(const Surface& source, const Surface& destination);

  // The destination raw value for one source raw value (the reference rule).
  std::uint32_t raw_for(std::uint32_t source_raw) const;

  // Writes `count` destination pixels at `out` (a byte-sized destination format) from source pixels src_x, src_x + 1,
  // ... of `src_row`.
  void convert(std::uint8_t* out, const std::uint8_t* src_row, int src_x, int count) const;
  // The same with source columns xs[0], xs[1], ... (stretching).
  void convert_mapped(std::uint8_t* out, const std::uint8_t* src_row, const int* xs, int count) const;

  bool is_identity() const { return m_identity; }

 private:
  enum class Loop { Copy, Lut, Bgr24ToBgrx32, Bgrx32ToBgr24, Rgb565ToBgrx32, Rgb555ToBgrx32, Bgrx32ToRgb565, Generic };
  template <typename Map>
  void run(std::uint8_t* out, const std::uint8_t* src_row, Map map, int count) const;

  const Surface& m_source;
  const Surface& m_destination;
  bool m_identity = false;
  Loop m_loop = Loop::Generic;
  std::vector<std::uint32_t> m_lut;  // indexed sources: destination raw value per index
};

}  // namespace plat
