// The dies' structure: labels, the periodic aliases of the border strips, where each cell's region
// may lie, one tab per edge, and pieces that hold together.

#include "TestDies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using mkassets::DIE_SIZE;

constexpr int PERIOD = 400;
constexpr int REACH = 56;

struct Cell {
  int row;
  int col;
  bool operator==(const Cell&) const = default;
};

// The unwrapped cells a label may stand for; 0 stands for any of the four diagonal outside cells.
const std::vector<Cell>& cells_of(int label) {
  static const std::array<std::vector<Cell>, 13> cells = [] {
    std::array<std::vector<Cell>, 13> c;
    c[0] = {{-1, -1}, {-1, 2}, {2, -1}, {2, 2}};
    for (int i = 0; i < 4; ++i) c[1 + i] = {{i / 2, i % 2}};
    for (int i = 0; i < 2; ++i) {
      c[5 + i] = {{-1, i}};
      c[7 + i] = {{i, 2}};
      c[9 + i] = {{2, i}};
      c[11 + i] = {{i, -1}};
    }
    return c;
  }();
  return cells.at(label);
}

constexpr int CORNER_CLEARANCE = 40;

// Where p lies along one axis relative to the span of cell `index`: how far beyond it, and how far
// inside from the nearer end.
struct Offset {
  int beyond;
  int inset;
};

Offset offset(int p, int index) {
  const int lo = 66 + 200 * index;
  const int hi = lo + 199;
  return {p < lo ? lo - p : (p > hi ? p - hi : 0), std::min(p - lo, hi - p)};
}

// A region may reach across one edge only, not too far and not near the edge's ends.
bool near_cell(Cell cell, int x, int y) {
  const Offset u = offset(x, cell.col);
  const Offset v = offset(y, cell.row);
  if (u.beyond > 0) return u.beyond <= REACH && v.inset >= CORNER_CLEARANCE;
  if (v.beyond > 0) return v.beyond <= REACH && u.inset >= CORNER_CLEARANCE;
  return true;
}

// The die with every pixel cleared whose disk of radius r does not lie wholly in its own label.
std::vector<std::uint8_t> eroded(const std::vector<std::uint8_t>& die, int r) {
  std::vector<int> run(die.size());  // same-label pixels ending at each pixel, leftwards
  for (std::size_t p = 0; p < die.size(); ++p) {
    run[p] = p % DIE_SIZE != 0 && die[p] == die[p - 1] ? run[p - 1] + 1 : 1;
  }
  std::vector<int> half(r + 1, 0);
  for (int dy = 0; dy <= r; ++dy) {
    while ((half[dy] + 1) * (half[dy] + 1) + dy * dy <= r * r) ++half[dy];
  }
  std::vector<std::uint8_t> kept(die.size(), 0);
  for (int y = r; y < DIE_SIZE - r; ++y) {
    for (int x = r; x < DIE_SIZE - r; ++x) {
      const std::uint8_t label = die[y * DIE_SIZE + x];
      bool inside = true;
      for (int dy = -r; dy <= r && inside; ++dy) {
        const int w = half[std::abs(dy)];
        const int q = (y + dy) * DIE_SIZE + x + w;
        inside = die[q] == label && run[q] >= 2 * w + 1;
      }
      if (inside) kept[y * DIE_SIZE + x] = label;
    }
  }
  return kept;
}

// Whether the pixels of `label` form one blob (4- or 8-neighbourhood).
bool connected(const std::vector<std::uint8_t>& map, int label, bool diagonals) {
  const auto total = std::count(map.begin(), map.end(), label);
  if (total == 0) return false;
  std::vector<bool> seen(map.size(), false);
  std::vector<int> stack = {static_cast<int>(std::find(map.begin(), map.end(), label) - map.begin())};
  seen[stack.back()] = true;
  long reached = 0;
  while (!stack.empty()) {
    const int p = stack.back();
    stack.pop_back();
    ++reached;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dy == 0) || (!diagonals && dx != 0 && dy != 0)) continue;
        const int x = p % DIE_SIZE + dx;
        const int y = p / DIE_SIZE + dy;
        if (x < 0 || y < 0 || x >= DIE_SIZE || y >= DIE_SIZE) continue;
        const int q = y * DIE_SIZE + x;
        if (map[q] == label && !seen[q]) {
          seen[q] = true;
          stack.push_back(q);
        }
      }
    }
  }
  return reached == total;
}

class DieTest : public testing::TestWithParam<int> {
 protected:
  const std::vector<std::uint8_t>& die = test_die(GetParam());
  int at(int x, int y) const { return die[y * DIE_SIZE + x]; }

  bool aliased(int x, int y, int x2, int y2, Cell shift) const {
    for (Cell a : cells_of(at(x, y))) {
      for (Cell b : cells_of(at(x2, y2))) {
        if (b == Cell{a.row + shift.row, a.col + shift.col}) return true;
      }
    }
    return false;
  }
};

TEST_P(DieTest, UsesExactlyTheLabelsOfATwoByTwoDie) {
  ASSERT_EQ(die.size(), std::size_t{DIE_SIZE} * DIE_SIZE);
  std::array<bool, 256> used{};
  for (std::uint8_t l : die) used[l] = true;
  for (int l = 0; l < 256; ++l) EXPECT_EQ(used[l], l <= 12) << "label " << l;
}

TEST_P(DieTest, BorderStripsRepeatTheCellsTheyAlias) {
  int bad = 0;
  for (int y = 0; y < DIE_SIZE; ++y) {
    for (int x = 0; x + PERIOD < DIE_SIZE; ++x) {
      bad += !aliased(x, y, x + PERIOD, y, {0, 2});
      bad += !aliased(y, x, y, x + PERIOD, {2, 0});
    }
  }
  EXPECT_EQ(bad, 0);
}

TEST_P(DieTest, RegionsCrossOnlyTheMiddleOfTheirOwnEdges) {
  int bad = 0;
  for (int y = 0; y < DIE_SIZE; ++y) {
    for (int x = 0; x < DIE_SIZE; ++x) {
      const std::vector<Cell>& cells = cells_of(at(x, y));
      bad += std::none_of(cells.begin(), cells.end(), [&](Cell c) { return near_cell(c, x, y); });
    }
  }
  EXPECT_EQ(bad, 0);
}

TEST_P(DieTest, EveryEdgeHasOneTabOfFullDepth) {
  struct Edge {
    int label;
    int next;
    bool vertical;
  };
  const std::array<Edge, 8> edges = {{{1, 2, true}, {2, 7, true}, {3, 4, true}, {4, 8, true},
                                      {1, 3, false}, {2, 4, false}, {3, 9, false}, {4, 10, false}}};
  for (const Edge& e : edges) {
    const Cell c = cells_of(e.label).front();
    const int edge = 66 + 200 * ((e.vertical ? c.col : c.row) + 1);
    int forward = 0;   // of the cell's region beyond its right or bottom edge
    int backward = 0;  // of the next cell's region back across it
    for (int y = 0; y < DIE_SIZE; ++y) {
      for (int x = 0; x < DIE_SIZE; ++x) {
        const int across = e.vertical ? x : y;
        if (at(x, y) == e.label && across >= edge) forward = std::max(forward, across - edge + 1);
        if (at(x, y) == e.next && across < edge) backward = std::max(backward, edge - across);
      }
    }
    SCOPED_TRACE(testing::Message() << "edge " << e.label << "|" << e.next);
    EXPECT_TRUE((forward == 0) != (backward == 0));
    EXPECT_GE(std::max(forward, backward), 40);
  }
}

// A neck narrower than 23 px splits the eroded region: the head survives, the neck does not.
TEST_P(DieTest, EachCellIsOneBlobWithWideNecks) {
  const std::vector<std::uint8_t> core = eroded(die, 11);
  for (int label = 1; label <= 4; ++label) {
    SCOPED_TRACE(testing::Message() << "label " << label);
    EXPECT_TRUE(connected(die, label, false));
    EXPECT_TRUE(connected(core, label, true));
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DieTest, testing::Values(0, 1, 2));

TEST(Dies, ShapesDifferAndOnlyThreeExist) {
  EXPECT_NE(test_die(0), test_die(1));
  EXPECT_NE(test_die(1), test_die(2));
  EXPECT_NE(test_die(0), test_die(2));
  EXPECT_THROW(mkassets::make_die(3), std::out_of_range);
  EXPECT_THROW(mkassets::make_die(-1), std::out_of_range);
}

}  // namespace
