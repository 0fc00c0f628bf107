/*
 * Checks the POINT operators, the rectangle overlap routine VecSolaparCuadros and the frame lookup
 * VecCoorCuadro. Rectangles are given as position and size, and the debugger log is compared as
 * well, because invalid sizes are reported there rather than through the result.
 */
#include <gtest/gtest.h>

#include "kernel/DebugOutput.h"
#include "util/geometry.h"

namespace {

TEST(PointTest, ArithmeticIsComponentWise) {
  POINT a = Vec(3, -4);
  const POINT b = Vec(10, 20);
  EXPECT_EQ(a + b, Vec(13, 16));
  EXPECT_EQ(a - b, Vec(-7, -24));
  a += b;
  EXPECT_EQ(a, Vec(13, 16));
  a -= b;
  EXPECT_EQ(a, Vec(3, -4));
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a != Vec(3, -4));
  // Multiplying two points gives their dot product, here 30 - 80 = -50.
  EXPECT_EQ(a * b, 3 * 10 + -4 * 20);
}

TEST(PointTest, ScalingTruncatesTowardZero) {
  // 7.5 and -7.5 become 7 and -7; rounding down would give -8 for the second.
  EXPECT_EQ(2.5 * Vec(3, -3), Vec(7, -7));
  EXPECT_EQ(Vec(3, -3) * 2.5, Vec(7, -7));
  EXPECT_EQ(Vec(7, 9) / 2.0, Vec(3, 4));
  EXPECT_EQ(Vec(-7, 9) / 2.0, Vec(-3, 4));
}

struct OverlapCase {
  POINT pos_a, tam_a, pos_b, tam_b;
  bool overlap;
  POINT and_pos, and_tam;  // meaningful when overlap
  POINT or_pos, or_tam;
};

class VecSolaparCuadrosTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(VecSolaparCuadrosTest, FlagIntersectionAndUnion) {
  const OverlapCase& c = GetParam();
  plat::clear_debug_output_log();
  // The flag has to agree in all three modes, even when no area is asked for.
  EXPECT_EQ(VecSolaparCuadros(c.pos_a, c.tam_a, c.pos_b, c.tam_b, VEC_NO_CALCULAR).resultado, c.overlap);
  const RECTDATA inter = VecSolaparCuadros(c.pos_a, c.tam_a, c.pos_b, c.tam_b, VEC_AREA_AND);
  EXPECT_EQ(inter.resultado, c.overlap);
  if (c.overlap) {
    EXPECT_EQ(inter.pos, c.and_pos);
    EXPECT_EQ(inter.tam, c.and_tam);
  }
  const RECTDATA uni = VecSolaparCuadros(c.pos_a, c.tam_a, c.pos_b, c.tam_b, VEC_AREA_OR);
  EXPECT_EQ(uni.resultado, c.overlap);
  // The union is checked without a condition, since it is filled in even for rectangles that lie
  // apart.
  EXPECT_EQ(uni.pos, c.or_pos);
  EXPECT_EQ(uni.tam, c.or_tam);
  EXPECT_EQ(plat::debug_output_log(), "");
}

// Edges count as touching: a rectangle from 0 to 10 overlaps one that starts at 10, but not one at
// 11. In the clipping case, A runs from -5 to 5, so 0 to 5 is shared with B and the union runs
// from -5 to 100, which is 105 long.
INSTANTIATE_TEST_SUITE_P(
    Cases, VecSolaparCuadrosTest,
    ::testing::Values(
        // Touching along an edge: an overlap of width 0.
        OverlapCase{{0, 0}, {10, 10}, {10, 5}, {5, 5}, true, {10, 5}, {0, 5}, {0, 0}, {15, 10}},
        // Touching at a corner only.
        OverlapCase{{0, 0}, {10, 10}, {10, 10}, {5, 5}, true, {10, 10}, {0, 0}, {0, 0}, {15, 15}},
        // Apart: the union still spans both.
        OverlapCase{{0, 0}, {10, 10}, {20, 20}, {5, 5}, false, {}, {}, {0, 0}, {25, 25}},
        // Clipping against a larger rectangle from outside its origin.
        OverlapCase{{-5, -5}, {10, 10}, {0, 0}, {100, 100}, true, {0, 0}, {5, 5}, {-5, -5}, {105, 105}},
        // A inside B, and B inside A.
        OverlapCase{{20, 30}, {5, 6}, {0, 0}, {100, 100}, true, {20, 30}, {5, 6}, {0, 0}, {100, 100}},
        OverlapCase{{0, 0}, {100, 100}, {20, 30}, {5, 6}, true, {20, 30}, {5, 6}, {0, 0}, {100, 100}},
        // One pixel short of touching.
        OverlapCase{{0, 0}, {10, 10}, {11, 0}, {5, 5}, false, {}, {}, {0, 0}, {16, 10}}));

struct BadSizeCase {
  POINT tam_a, tam_b;
  int reports;
};

class VecSolaparCuadrosSizeTest : public ::testing::TestWithParam<BadSizeCase> {};

TEST_P(VecSolaparCuadrosSizeTest, ReportsInvalidSizes) {
  const BadSizeCase& c = GetParam();
  plat::clear_debug_output_log();
  VecSolaparCuadros(Vec(0, 0), c.tam_a, Vec(1, 1), c.tam_b, VEC_AREA_AND);
  std::string expected;
  // The hex escape ends before the o, which is not a hex digit, so the text holds the single byte
  // F1 there.
  for (int i = 0; i < c.reports; ++i) expected += "valores de tama\xF1o invalidos\r\n";
  EXPECT_EQ(plat::debug_output_log(), expected);
}

// A negative size gives a report, and so does an axis on which both rectangles are zero. The fifth
// case has two negative widths and two zero heights, hence 3. A zero on one side only, as in the
// last case, is accepted.
INSTANTIATE_TEST_SUITE_P(Cases, VecSolaparCuadrosSizeTest,
                         ::testing::Values(BadSizeCase{{-1, 5}, {5, 5}, 1}, BadSizeCase{{5, 5}, {5, -1}, 1},
                                           BadSizeCase{{0, 5}, {0, 5}, 1}, BadSizeCase{{5, 0}, {5, 0}, 1},
                                           BadSizeCase{{-1, 0}, {-1, 0}, 3}, BadSizeCase{{0, 5}, {5, 0}, 0}));

TEST(VecCoorCuadroTest, FrameOriginInAStrip) {
  // Frame 5 in rows of 4 is column 1, row 1. With the flag set, rows are two frame heights apart,
  // so y is 40 instead of 20; in the last check, row 9 gives 9 * 2 * 10 = 180.
  EXPECT_EQ(VecCoorCuadro(Vec(40, 20), 5, 4, true), Vec(40, 40));
  EXPECT_EQ(VecCoorCuadro(Vec(40, 20), 5, 4, false), Vec(40, 20));
  EXPECT_EQ(VecCoorCuadro(Vec(40, 20), 0, 4, true), Vec(0, 0));
  EXPECT_EQ(VecCoorCuadro(Vec(40, 20), 3, 4, false), Vec(120, 0));
  EXPECT_EQ(VecCoorCuadro(Vec(10, 10), 9, 1, true), Vec(0, 180));
}

}  // namespace
