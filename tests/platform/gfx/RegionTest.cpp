/*
 * Checks region arithmetic on rectangles given as left, top, right, bottom with exclusive right
 * and bottom edges. It covers emptiness, band order, equality, and both the in-place operations
 * and those that return a new region.
 */
#include "gfx/Region.h"

#include <gtest/gtest.h>

namespace {

using plat::Rect;
using plat::Region;

TEST(Region, EmptyRectanglesMakeEmptyRegions) {
  EXPECT_TRUE(Region().is_empty());
  EXPECT_TRUE(Region(Rect{5, 5, 5, 9}).is_empty());
  // A right edge left of the left edge counts as empty; the edges are not swapped.
  EXPECT_TRUE(Region(Rect{5, 5, 2, 9}).is_empty());
  Region r(Rect{0, 0, 10, 10});
  r.intersect(Rect{20, 20, 30, 30});
  EXPECT_TRUE(r.is_empty());
  EXPECT_TRUE(r.rects().empty());
  EXPECT_EQ(r.bounds(), Rect{});
}

TEST(Region, SubtractingAHoleLeavesFourBandedRectangles) {
  Region r(Rect{0, 0, 10, 10});
  r.subtract(Rect{3, 3, 6, 6});
  // Bands run top to bottom, then left to right. Rows 3 to 5 split around the hole, and the areas
  // 30 + 9 + 12 + 40 make 91, which is 100 less the 9 removed.
  const auto rects = r.rects();
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_EQ(rects[0], (Rect{0, 0, 10, 3}));
  EXPECT_EQ(rects[1], (Rect{0, 3, 3, 6}));
  EXPECT_EQ(rects[2], (Rect{6, 3, 10, 6}));
  EXPECT_EQ(rects[3], (Rect{0, 6, 10, 10}));
  EXPECT_FALSE(r.contains(4, 4));
  EXPECT_TRUE(r.contains(0, 0));
  EXPECT_FALSE(r.contains(10, 0));  // right edge is exclusive
  EXPECT_TRUE(r.intersects(Rect{2, 2, 4, 4}));
  EXPECT_FALSE(r.intersects(Rect{3, 3, 6, 6}));
  EXPECT_EQ(r.bounds(), (Rect{0, 0, 10, 10}));
}

TEST(Region, EqualityIsBySetOfPixelsAndCopiesAreIndependent) {
  Region a(Rect{0, 0, 4, 2});
  a.unite(Rect{0, 2, 4, 4});
  Region b(Rect{0, 0, 4, 4});
  EXPECT_TRUE(a == b);

  Region c = b;
  c.translate(1, 0);
  EXPECT_FALSE(c == b);
  EXPECT_EQ(b.bounds(), (Rect{0, 0, 4, 4}));
  EXPECT_EQ(c.bounds(), (Rect{1, 0, 5, 4}));

  Region moved = std::move(c);
  EXPECT_EQ(moved.bounds(), (Rect{1, 0, 5, 4}));
  EXPECT_TRUE(b.subtracted(a).is_empty());
  EXPECT_EQ(a.intersected(Rect{2, 2, 9, 9}).bounds(), (Rect{2, 2, 4, 4}));
}

}  // namespace
