#include "gdi/PictureReducer.h"

#include <algorithm>
#include <cstring>

#include "base/Verify.h"

namespace plat {
namespace {

// Areas of up to this many pixels divide by a table (a photo reduced by less than 16 in each
// direction): the divisions took half of the reduction's time.
constexpr std::size_t QUOTIENT_TABLES = 256;

// The first source row (or column) of target row `t`.
int first_of(int t, int source, int target) { return static_cast<int>(static_cast<long long>(t) * source / target); }

// columns[i] += row[i] for n bytes, in blocks of 16 copied out first: with nothing left that could
// alias the sums, the compiler turns each block into a few vector adds.
void add_to_columns(unsigned* columns, const std::uint8_t* row, std::size_t n) {
  constexpr std::size_t BLOCK = 16;
  std::size_t i = 0;
  for (; i + BLOCK <= n; i += BLOCK) {
    std::uint8_t block[BLOCK];
    std::memcpy(block, row + i, BLOCK);
    for (std::size_t k = 0; k < BLOCK; ++k) columns[i + k] += block[k];
  }
  for (; i < n; ++i) columns[i] += row[i];
}

}  // namespace

PictureReducer::PictureReducer(PictureSize source, PictureSize target, std::uint8_t* bits)
    : m_source(source), m_target(target), m_bits(bits), m_stride((static_cast<std::size_t>(target.width) * 3 + 3) & ~std::size_t{3}) {
  PLAT_VERIFY(target.width >= 1 && target.height >= 1 && target.width <= source.width && target.height <= source.height);
  if (source == target) return;
  m_columns.assign(static_cast<std::size_t>(source.width) * 3, 0);
  m_column_start.resize(static_cast<std::size_t>(target.width) + 1);
  m_quotients.resize(QUOTIENT_TABLES + 1);
  for (int x = 0; x <= target.width; ++x) m_column_start[static_cast<std::size_t>(x)] = first_of(x, source.width, target.width);
}

void PictureReducer::add_row(const std::uint8_t* bgr) {
  if (complete()) return;
  const std::size_t bytes = static_cast<std::size_t>(m_source.width) * 3;
  if (m_source == m_target) {
    std::memcpy(m_bits + static_cast<std::size_t>(m_target.height - 1 - m_target_row) * m_stride, bgr, bytes);
    ++m_target_row;
    return;
  }
  add_to_columns(m_columns.data(), bgr, bytes);
  ++m_source_row;
  // Never enlarged, so the rows of one target row end where the next one's begin.
  if (m_source_row == first_of(m_target_row + 1, m_source.height, m_target.height)) emit_row();
}

void PictureReducer::emit_row() {
  const int rows = m_source_row - first_of(m_target_row, m_source.height, m_target.height);
  std::uint8_t* out = m_bits + static_cast<std::size_t>(m_target.height - 1 - m_target_row) * m_stride;
  for (int x = 0; x < m_target.width; ++x) {
    const int from = m_column_start[static_cast<std::size_t>(x)];
    const int to = std::max(from + 1, m_column_start[static_cast<std::size_t>(x) + 1]);
    // Up to 40 million pixels of 255 in one area: 64-bit sums.
    std::uint64_t sum[3] = {};
    for (const unsigned* column = m_columns.data() + static_cast<std::size_t>(from) * 3;
         column < m_columns.data() + static_cast<std::size_t>(to) * 3; column += 3)
      for (int c = 0; c < 3; ++c) sum[c] += column[c];
    const std::uint64_t n = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(to - from);
    if (n <= QUOTIENT_TABLES) {
      std::vector<std::uint8_t>& quotient = m_quotients[n];
      if (quotient.empty()) {
        quotient.resize(n * 255 + 1);
        for (std::size_t v = 0; v < quotient.size(); ++v) quotient[v] = static_cast<std::uint8_t>((v + n / 2) / n);
      }
      for (int c = 0; c < 3; ++c) out[x * 3 + c] = quotient[sum[c]];
    } else {
      for (int c = 0; c < 3; ++c) out[x * 3 + c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  std::fill(m_columns.begin(), m_columns.end(), 0u);
  ++m_target_row;
}

}  // namespace plat
