// The rectangle helpers the program's hit tests and repaints stand on: right and bottom edges are
// outside, a reversed rectangle holds no point, and inflating moves both edges.

#include <gtest/gtest.h>

#include "win32/user.h"

namespace {

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST(RectTest, PointsOnTheRightAndBottomEdgesAreOutside) {
  const RECT r{10, 20, 30, 40};
  struct Case {
    POINT p;
    BOOL inside;
  };
  for (const Case c : {Case{{10, 20}, TRUE}, Case{{29, 39}, TRUE}, Case{{30, 25}, FALSE}, Case{{15, 40}, FALSE},
                       Case{{9, 25}, FALSE}, Case{{15, 19}, FALSE}})
    EXPECT_EQ(PtInRect(&r, c.p), c.inside) << c.p.x << "," << c.p.y;
  RECT reversed{10, 10, 5, 20};
  EXPECT_FALSE(PtInRect(&reversed, POINT{7, 15}));
}

TEST(RectTest, InflateMovesBothEdges) {
  RECT r{-5, 25, 15, 45};
  ASSERT_TRUE(InflateRect(&r, 2, -3));
  EXPECT_TRUE(Same(r, RECT{-7, 28, 17, 42}));
}

}  // namespace
