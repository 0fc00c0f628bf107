// The dies' structure: labels, the periodic aliases of the border strips, where each cell's region
// may lie, one tab per edge, and pieces that hold together.

#include "dies/Dies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace {

using mkassets::DIE_SIZE;
using mkassets::make_die;

constexpr int PERIOD = 400;
constexpr int REACH = 56;

struct Cell {
  int row;
  int col;
  bool operator==(const Cell&) const = default;
};

// The unwrapped cells a label may stand for; 0 stands for any of the four diagonal outside cells.
std::vector<Cell> cells_of(int label) {
  if (label == 0) return {{-1, -1}, {-1, 2}, {2, -1}, {2, 2}};
  if (label <= 4) return {{(label - 1) / 2, (label - 1) % 2}};
  if (label <= 6) return {{-1, label - 5}};
  if (label <= 8) return {{label - 7, 2}};
  if (label <= 10) return {{2, label - 9}};
  return {{label - 11, -1}};
}

// How far (x, y) lies beyond the square of `cell` in each axis.
int beyond(int p, int index) {
  const int lo = 66 + 200 * index;
  const int hi = lo + 199;
  return p < lo ? lo - p : (p > hi ? p - hi : 0);
}

bool near_cell(Cell cell, int x, int y) {
  const int du = beyond(x, cell.col);
  const int dv = beyond(y, cell.row);
  return (du == 0 || dv == 0) && du <= REACH && dv <= REACH;
}

class DieTest : public testing::TestWithParam<int> {
 protected:
  const std::vector<std::uint8_t> die = make_die(GetParam());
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
  const std::set<int> used(die.begin(), die.end());
  std::set<int> expected;
  for (int l = 0; l <= 12; ++l) expected.insert(l);
  EXPECT_EQ(used, expected);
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

TEST_P(DieTest, RegionsCrossOnlyTheirOwnEdgesWithinReach) {
  int bad = 0;
  for (int y = 0; y < DIE_SIZE; ++y) {
    for (int x = 0; x < DIE_SIZE; ++x) {
      const std::vector<Cell> cells = cells_of(at(x, y));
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
    struct {
      int forward = 0;   // of the cell's region beyond its right or bottom edge
      int backward = 0;  // of the next cell's region back across it
    } d;
    for (int y = 0; y < DIE_SIZE; ++y) {
      for (int x = 0; x < DIE_SIZE; ++x) {
        const int across = e.vertical ? x : y;
        if (at(x, y) == e.label && across >= edge) d.forward = std::max(d.forward, across - edge + 1);
        if (at(x, y) == e.next && across < edge) d.backward = std::max(d.backward, edge - across);
      }
    }
    SCOPED_TRACE(testing::Message() << "edge " << e.label << "|" << e.next);
    EXPECT_TRUE((d.forward == 0) != (d.backward == 0));
    EXPECT_GE(std::max(d.forward, d.backward), 40);
  }
}

// Pixels of `label` that keep a disk of radius `r` around them inside the label's region.
std::vector<bool> eroded(const std::vector<std::uint8_t>& die, int label, int r) {
  std::vector<int> prefix(DIE_SIZE * (DIE_SIZE + 1), 0);
  for (int y = 0; y < DIE_SIZE; ++y) {
    for (int x = 0; x < DIE_SIZE; ++x) {
      prefix[y * (DIE_SIZE + 1) + x + 1] = prefix[y * (DIE_SIZE + 1) + x] + (die[y * DIE_SIZE + x] == label);
    }
  }
  std::vector<int> half(r + 1);
  for (int dy = 0; dy <= r; ++dy) {
    while ((half[dy] + 1) * (half[dy] + 1) + dy * dy <= r * r) ++half[dy];
  }
  std::vector<bool> keep(die.size(), false);
  for (int y = r; y < DIE_SIZE - r; ++y) {
    for (int x = r; x < DIE_SIZE - r; ++x) {
      bool all = true;
      for (int dy = -r; dy <= r && all; ++dy) {
        const int w = half[std::abs(dy)];
        const int* row = &prefix[(y + dy) * (DIE_SIZE + 1)];
        all = row[x + w + 1] - row[x - w] == 2 * w + 1;
      }
      keep[y * DIE_SIZE + x] = all;
    }
  }
  return keep;
}

// Whether the set pixels form one blob (4- or 8-neighbourhood).
bool connected(const std::vector<bool>& set, bool diagonals) {
  const auto first = std::find(set.begin(), set.end(), true);
  if (first == set.end()) return false;
  std::vector<bool> seen(set.size(), false);
  std::vector<int> stack = {static_cast<int>(first - set.begin())};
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
        if (set[q] && !seen[q]) {
          seen[q] = true;
          stack.push_back(q);
        }
      }
    }
  }
  return reached == std::count(set.begin(), set.end(), true);
}

// A neck narrower than 23 px splits the eroded region: the head survives, the neck does not.
TEST_P(DieTest, EachCellIsOneBlobWithWideNecks) {
  for (int label = 1; label <= 4; ++label) {
    SCOPED_TRACE(testing::Message() << "label " << label);
    std::vector<bool> region(die.size());
    std::transform(die.begin(), die.end(), region.begin(), [&](std::uint8_t l) { return l == label; });
    EXPECT_TRUE(connected(region, false));
    EXPECT_TRUE(connected(eroded(die, label, 11), true));
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DieTest, testing::Values(0, 1, 2));

TEST(Dies, ShapesDifferAndOnlyThreeExist) {
  EXPECT_NE(make_die(0), make_die(1));
  EXPECT_NE(make_die(1), make_die(2));
  EXPECT_NE(make_die(0), make_die(2));
  EXPECT_THROW(make_die(3), std::out_of_range);
  EXPECT_THROW(make_die(-1), std::out_of_range);
}

}  // namespace
