// The cut of a picture with each die, simulated pixel by pixel by the cutting rules: every pixel of
// the grid area must belong to exactly one piece. The simulation is also the reference for the
// engine's cut.

#include "TestDies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int TAMCUERPO = 200;
constexpr int TAMPESTANA = 66;
constexpr int DIE_ROWS = 2;
constexpr int DIE_COLUMNS = 2;

// Scaled picture size and grid, as the selectors give them.
struct Grid {
  int rows;
  int columns;
  int width;
  int height;
};

std::ostream& operator<<(std::ostream& out, const Grid& g) {
  return out << g.rows << "x" << g.columns << " grid on " << g.width << "x" << g.height;
}

// One axis of the cut: cell, tab and tile size, and the die map of tile positions to die positions.
// The map is exact integer arithmetic (the numerator is never negative), so that a piece and its
// neighbour always read the same die pixels.
struct Axis {
  int cell;
  int tab;
  int tile;
  std::vector<int> die_map;

  explicit Axis(int cell_size) : cell(cell_size), tab(cell_size * TAMPESTANA / TAMCUERPO) {
    tile = cell + 2 * tab;
    for (int i = 0; i < tile; ++i) {
      const int m = ((i - tab) * TAMCUERPO + TAMPESTANA * cell) / cell;
      die_map.push_back(std::clamp(m, 0, TAMCUERPO + 2 * TAMPESTANA - 1));
    }
  }
};

// How many pieces claim each pixel of the scaled picture.
std::vector<int> claims(const std::vector<std::uint8_t>& die, const Grid& g) {
  const int K = DIE_ROWS * DIE_COLUMNS + 1;
  const int die_width = DIE_COLUMNS * TAMCUERPO + 2 * TAMPESTANA;
  const Axis ax(g.width / g.columns);
  const Axis ay(g.height / g.rows);
  std::vector<int> count(g.width * g.height, 0);
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < g.columns; ++c) {
      const int dr = r % DIE_ROWS;
      const int dc = c % DIE_COLUMNS;
      const int own = dr * DIE_COLUMNS + dc + 1;
      const int up = dr > 0 ? own - DIE_COLUMNS : K + dc;
      const int right = dc < DIE_COLUMNS - 1 ? own + 1 : K + DIE_COLUMNS + dr;
      const int down = dr < DIE_ROWS - 1 ? own + DIE_COLUMNS : K + DIE_COLUMNS + DIE_ROWS + dc;
      const int left = dc > 0 ? own - 1 : K + 2 * DIE_COLUMNS + DIE_ROWS + dr;
      const bool top_row = r == 0, bottom_row = r == g.rows - 1;
      const bool left_col = c == 0, right_col = c == g.columns - 1;
      // Only tile pixels that fall inside the picture are cut.
      const int x0 = std::max(0, ax.tab - c * ax.cell), x1 = std::min(ax.tile, g.width - c * ax.cell + ax.tab);
      const int y0 = std::max(0, ay.tab - r * ay.cell), y1 = std::min(ay.tile, g.height - r * ay.cell + ay.tab);
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* die_row = die.data() + (ay.die_map[y] + TAMCUERPO * dr) * die_width + TAMCUERPO * dc;
        int* out = count.data() + (r * ay.cell + y - ay.tab) * g.width + c * ax.cell - ax.tab;
        const int* map = ax.die_map.data();
        for (int x = x0; x < x1; ++x) {
          const int label = die_row[map[x]];
          bool inside = false;
          if (label == own) {
            inside = !((top_row && y < ay.tab) || (left_col && x < ax.tab) ||
                       (bottom_row && y > ay.tab + ay.cell) || (right_col && x > ax.tab + ax.cell));
          } else if (label == up) {
            inside = top_row && y >= ay.tab;
          } else if (label == right) {
            inside = right_col && x <= ax.tab + ax.cell;
          } else if (label == down) {
            inside = bottom_row && y <= ay.tab + ay.cell;
          } else if (label == left) {
            inside = left_col && x >= ax.tab;
          }
          out[x] += inside;
        }
      }
    }
  }
  return count;
}

// Pixels of the grid area (with the one extra row and column the last pieces keep, where the
// picture has them) not claimed exactly once, and pixels anywhere claimed twice.
int faults(const std::vector<std::uint8_t>& die, const Grid& g) {
  const std::vector<int> count = claims(die, g);
  const int grid_w = g.width / g.columns * g.columns;
  const int grid_h = g.height / g.rows * g.rows;
  int bad = 0;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      const bool covered = (x <= grid_w && y < grid_h) || (x < grid_w && y <= grid_h);
      const int n = count[y * g.width + x];
      bad += covered ? n != 1 : n > 1;
    }
  }
  return bad;
}

class DieCutTest : public testing::TestWithParam<int> {
 protected:
  const std::vector<std::uint8_t>& die = test_die(GetParam());
};

// The grid's parity changes with the cell size, so that over the range every die cell lies on every
// outer edge and inside; the leftover columns and rows of the picture vary too.
TEST_P(DieCutTest, EveryCellSizeCoversTheGridOnce) {
  for (int cell = 45; cell <= 150; ++cell) {
    const int rows = 3 + cell % 2;
    const int columns = 3 + cell / 2 % 2;
    const Grid g{rows, columns, cell * columns + cell % columns, cell * rows + cell / 4 % rows};
    EXPECT_EQ(faults(die, g), 0) << g;
  }
}

TEST_P(DieCutTest, UnevenCellsAndGridsCoverTheGridOnce) {
  const Grid grids[] = {
      {2, 2, 94, 122},    // 47 x 61 cells, pieces on two outer edges each
      {5, 4, 244, 235},   // 61 x 47
      {3, 5, 225, 450},   // 45 x 150
      {4, 3, 450, 180},   // 150 x 45
      {6, 7, 616, 528},   // 88 x 88, where rounding in floating point leaves gaps
      {4, 5, 801, 601},   // a full table of 160 x 150
      {2, 9, 409, 91},    // 45 x 45, a long strip
  };
  for (const Grid& g : grids) EXPECT_EQ(faults(die, g), 0) << g;
}

INSTANTIATE_TEST_SUITE_P(Shapes, DieCutTest, testing::Values(0, 1, 2));

}  // namespace
