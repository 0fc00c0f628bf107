// The rectangle helpers the program's hit tests and repaints stand on: right and bottom edges are
// outside, an empty rectangle has no area whatever its corners, and the set operations say whether
// anything is left.

#include <gtest/gtest.h>

#include "win32/user.h"

namespace {

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST(RectTest, IntersectionAndUnionTakeEachEdgeFromEitherSide) {
  struct Case {
    const char* what;
    RECT a, b;
    BOOL meets;
    RECT meet;   // empty when they do not
    RECT joined;
  };
  const Case cases[] = {
      {"b inside a", {0, 0, 100, 80}, {10, 20, 30, 40}, TRUE, {10, 20, 30, 40}, {0, 0, 100, 80}},
      {"a inside b", {10, 20, 30, 40}, {0, 0, 100, 80}, TRUE, {10, 20, 30, 40}, {0, 0, 100, 80}},
      {"crossing", {0, 10, 50, 60}, {20, 0, 70, 40}, TRUE, {20, 10, 50, 40}, {0, 0, 70, 60}},
      {"touching edges share nothing", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},
      {"apart", {0, 0, 10, 10}, {30, 30, 40, 45}, FALSE, {0, 0, 0, 0}, {0, 0, 40, 45}},
      {"an empty one adds nothing", {5, 5, 5, 50}, {20, 30, 40, 60}, FALSE, {0, 0, 0, 0}, {20, 30, 40, 60}},
      {"negative corners", {-30, -20, 10, 5}, {-10, -40, 20, -5}, TRUE, {-10, -20, 10, -5}, {-30, -40, 20, 5}},
  };
  for (const Case& c : cases) {
    RECT meet{1, 2, 3, 4}, joined{};
    EXPECT_EQ(IntersectRect(&meet, &c.a, &c.b), c.meets) << c.what;
    EXPECT_TRUE(Same(meet, c.meet)) << c.what << ": " << meet.left << "," << meet.top << "," << meet.right << ","
                                    << meet.bottom;
    EXPECT_EQ(UnionRect(&joined, &c.a, &c.b), TRUE) << c.what;
    EXPECT_TRUE(Same(joined, c.joined)) << c.what << ": " << joined.left << "," << joined.top << "," << joined.right
                                        << "," << joined.bottom;
  }
}

TEST(RectTest, PointsOnTheRightAndBottomEdgesAreOutside) {
  const RECT r{10, 20, 30, 40};
  struct Case {
    POINT p;
    BOOL inside;
  };
  for (const Case c : {Case{{10, 20}, TRUE}, Case{{29, 39}, TRUE}, Case{{30, 25}, FALSE}, Case{{15, 40}, FALSE},
                       Case{{9, 25}, FALSE}, Case{{15, 19}, FALSE}})
    EXPECT_EQ(PtInRect(&r, c.p), c.inside) << c.p.x << "," << c.p.y;
  RECT empty{10, 10, 10, 20};
  EXPECT_TRUE(IsRectEmpty(&empty));
  RECT reversed{10, 10, 5, 20};
  EXPECT_TRUE(IsRectEmpty(&reversed));
  EXPECT_FALSE(PtInRect(&reversed, POINT{7, 15}));
}

TEST(RectTest, OffsetAndInflateMoveBothEdges) {
  RECT r{10, 20, 30, 40};
  ASSERT_TRUE(OffsetRect(&r, -15, 5));
  EXPECT_TRUE(Same(r, RECT{-5, 25, 15, 45}));
  ASSERT_TRUE(InflateRect(&r, 2, -3));
  EXPECT_TRUE(Same(r, RECT{-7, 28, 17, 42}));
}

}  // namespace
