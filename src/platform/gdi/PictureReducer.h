#pragma once
// Reduces a picture that arrives one row at a time (B, G, R, top-down) into the rows of a 24-bit
// bottom-up DIB of a size no larger in either direction: each kept pixel is the rounded mean of the
// source pixels its area covers (from x * source / target up to (x + 1) * source / target, one at
// least, and the same downwards). Only one row of column sums is held, so a photo never has to be
// whole in memory at its full size.

#include <cstdint>
#include <vector>

#include "gdi/PictureSink.h"

namespace plat {

class PictureReducer {
 public:
  PictureReducer(PictureSize source, PictureSize target, std::uint8_t* bits);

  void add_row(const std::uint8_t* bgr);
  bool complete() const { return m_target_row == m_target.height; }

 private:
  void emit_row();

  PictureSize m_source;
  PictureSize m_target;
  std::uint8_t* m_bits;
  std::size_t m_stride;
  std::vector<unsigned> m_columns;  // per byte of a source row, its sum over the rows taken so far
  std::vector<int> m_column_start;  // target column x covers source columns from [x] up to [x + 1]
  // For an area of n pixels up to QUOTIENT_TABLES, [n][sum]: (sum + n / 2) / n, filled when first met.
  std::vector<std::vector<std::uint8_t>> m_quotients;
  int m_source_row = 0;
  int m_target_row = 0;
};

}  // namespace plat
