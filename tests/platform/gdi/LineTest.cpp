/*
 * Checks which pixels lines, rectangles and fills touch, down to the last one. A test prepares a
 * Canvas background, draws with a chosen pen, brush, raster mode or clip region, then compares the
 * changed pixels as a set or by count. The exact end pixels matter because outlines drawn with
 * R2_NOT must vanish when drawn again.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "GdiTestSupport.h"

using namespace gdi_test;

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;

// Any colour other than the background counts, and the set makes comparisons independent of
// drawing order.
std::set<std::pair<int, int>> lit(const Canvas& c, std::uint32_t background) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.at(x, y) != background) out.insert({x, y});
  return out;
}

}  // namespace

TEST(LineTest, SegmentsLeaveOutTheirLastPixel) {
  struct Case {
    POINT from, to;
    std::set<std::pair<int, int>> pixels;
  };
  const Case cases[] = {
      {{2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {{6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {{1, 1}, {1, 4}, {{1, 1}, {1, 2}, {1, 3}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {{4, 4}, {4, 4}, {}},
      {{-2, 1}, {2, 1}, {{0, 1}, {1, 1}}},  // clipped at the left edge
  };
  for (const Case& c : cases) {
    Canvas canvas(8, 8);
    canvas.fill(WHITE);
    MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
    LineTo(canvas.dc(), c.to.x, c.to.y);
    EXPECT_EQ(lit(canvas, WHITE), c.pixels) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    POINT position{};
    // MoveToEx hands back the position it replaces, which is how the end of the line is read. It
    // must be the requested end even when the line was clipped or empty.
    MoveToEx(canvas.dc(), 0, 0, &position);
    EXPECT_EQ(position.x, c.to.x);
    EXPECT_EQ(position.y, c.to.y);
  }
}

TEST(LineTest, ClosedPolylineDrawsEveryCornerOnceAndInvertsBack) {
  struct Band {
    int left, top, right, bottom;
    int pixels;  // lit once
  };
  // A normal band lights its perimeter: 2 * (5 + 3) = 16 pixels. A flat one is drawn there and
  // back: from (2, 2) to (2, 6) the trip down inverts rows 2 to 5 and the trip back rows 6 to 3,
  // so rows 3 to 5 cancel and only 2 and 6 remain. An empty band lights nothing.
  const Band bands[] = {{1, 1, 6, 4, 16}, {2, 2, 2, 6, 2}, {1, 3, 7, 3, 2}, {3, 3, 3, 3, 0}};
  for (const Band& b : bands) {
    Canvas canvas(10, 10);
    // Each pixel gets its own grey, so inversion is tested against varied values and a misplaced
    // restore would show.
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) canvas.set(x, y, static_cast<std::uint32_t>(0x10101 * (x + 10 * y)));
    auto before = canvas.pixels();
    // R2_NOT inverts what is already there and ignores the pen colour.
    SetROP2(canvas.dc(), R2_NOT);
    POINT band[5] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}, {b.left, b.top}};
    Polyline(canvas.dc(), band, 5);
    int changed = 0;
    auto after = canvas.pixels();
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (after[i] == before[i]) continue;
      ++changed;
      EXPECT_EQ(after[i], ~before[i] & 0xFFFFFF);
    }
    EXPECT_EQ(changed, b.pixels);
    // Drawing the same outline again must undo the first pass, including where its sides overlap.
    Polyline(canvas.dc(), band, 5);
    EXPECT_EQ(canvas.pixels(), before);
  }
}

TEST(LineTest, DashDotPenIsDeterministicAndErasesItself) {
  Canvas canvas(64, 8);
  canvas.fill(WHITE);
  HPEN pen = CreatePen(PS_DASHDOT, 0, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(canvas.dc(), pen);
  // A solid line would light 60 + 5 = 65 pixels here, so fewer than 55 proves that gaps exist.
  POINT line[3] = {{0, 2}, {60, 2}, {60, 7}};
  Polyline(canvas.dc(), line, 3);
  auto first = lit(canvas, WHITE);
  EXPECT_GT(first.size(), 20u);
  EXPECT_LT(first.size(), 55u);  // gaps
  EXPECT_TRUE(first.count({0, 2}));
  canvas.fill(WHITE);
  // The dash pattern has to restart with each Polyline call; if it carried on from the last one,
  // this picture would differ.
  Polyline(canvas.dc(), line, 3);
  EXPECT_EQ(lit(canvas, WHITE), first);

  SetROP2(canvas.dc(), R2_NOT);
  auto drawn = canvas.pixels();
  // Two inverting passes cancel only if both place their dashes on the same pixels.
  Polyline(canvas.dc(), line, 3);
  Polyline(canvas.dc(), line, 3);
  EXPECT_EQ(canvas.pixels(), drawn);
  SelectObject(canvas.dc(), old);
  DeleteObject(pen);
}

TEST(LineTest, WidePenPaintsItsWidthAndNullPenNothing) {
  Canvas canvas(12, 10);
  canvas.fill(WHITE);
  HPEN wide = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(canvas.dc(), wide);
  MoveToEx(canvas.dc(), 2, 5, nullptr);
  LineTo(canvas.dc(), 8, 5);
  std::set<std::pair<int, int>> expected;
  // The pen of width 2 covers its position and the pixel before it, hence rows 4 and 5 and columns
  // from 1. Column 8 is lit too: unlike a thin line, a wide one covers its end point.
  for (int x = 1; x <= 8; ++x) expected.insert({x, 4}), expected.insert({x, 5});
  EXPECT_EQ(lit(canvas, WHITE), expected);
  EXPECT_EQ(canvas.at(3, 4), 0xFF0000u);

  canvas.fill(WHITE);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  LineTo(canvas.dc(), 10, 9);
  EXPECT_TRUE(lit(canvas, WHITE).empty());
  SelectObject(canvas.dc(), old);
  DeleteObject(wide);
}

TEST(LineTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  Canvas canvas(8, 8);
  canvas.fill(0x777777);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(canvas.dc(), brush);
  // The right and bottom edges are exclusive, so the shape covers columns 1 to 5 and rows 1 to 4.
  // Its border is 2 * 5 + 2 * 4 - 4 = 14 pixels, the corners being shared.
  Rectangle(canvas.dc(), 1, 1, 6, 5);
  EXPECT_EQ(canvas.at(1, 1), 0u);
  EXPECT_EQ(canvas.at(5, 4), 0u);
  EXPECT_EQ(canvas.at(3, 1), 0u);
  EXPECT_EQ(canvas.at(2, 2), 0x0000FFu);
  EXPECT_EQ(canvas.at(4, 3), 0x0000FFu);
  EXPECT_EQ(canvas.at(6, 5), 0x777777u);
  EXPECT_EQ(canvas.count(0), 14);

  // The hollow brush leaves the inside alone.
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  canvas.fill(0x777777);
  Rectangle(canvas.dc(), 0, 0, 8, 8);
  EXPECT_EQ(canvas.at(3, 3), 0x777777u);
  EXPECT_EQ(canvas.count(0), 28);
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}

TEST(LineTest, FillRectIgnoresTheBinaryRasterMode) {
  Canvas canvas(4, 4);
  canvas.fill(0x123456);
  SetROP2(canvas.dc(), R2_NOT);
  // RGB keeps red in the low byte while the canvas reads it as the high one, so this brush appears
  // as 0x0A141E.
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  RECT r{1, 1, 3, 3};
  EXPECT_TRUE(FillRect(canvas.dc(), &r, brush));
  EXPECT_EQ(canvas.at(1, 1), 0x0A141Eu);
  EXPECT_EQ(canvas.at(3, 3), 0x123456u);
  EXPECT_EQ(canvas.count(0x0A141E), 4);
  // Filling with the hollow brush succeeds and changes nothing.
  EXPECT_TRUE(FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
  EXPECT_EQ(canvas.count(0x0A141E), 4);
  DeleteObject(brush);
}

TEST(LineTest, ClipRectanglesLimitEveryDrawing) {
  Canvas canvas(10, 10);
  canvas.fill(0);
  // The excluded square spans 3 x 3 pixels, the 9 that stay dark.
  EXPECT_EQ(ExcludeClipRect(canvas.dc(), 2, 2, 5, 5), COMPLEXREGION);
  EXPECT_EQ(PatBlt(canvas.dc(), 0, 0, 10, 10, WHITENESS), TRUE);
  EXPECT_EQ(canvas.count(0), 9);
  EXPECT_EQ(canvas.at(2, 2), 0u);
  EXPECT_EQ(canvas.at(5, 5), WHITE);

  canvas.fill(0);
  // The new limit is added to the hole already cut. Columns 0 to 3 hold 40 pixels, of which the
  // hole takes columns 2 and 3 in rows 2 to 4, 6 in all.
  EXPECT_EQ(IntersectClipRect(canvas.dc(), 0, 0, 4, 10), COMPLEXREGION);
  RECT box{};
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.right, 4);
  HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
  RECT all{0, 0, 10, 10};
  FillRect(canvas.dc(), &all, brush);
  EXPECT_EQ(canvas.count(WHITE), 40 - 6);
  MoveToEx(canvas.dc(), 0, 9, nullptr);
  SelectObject(canvas.dc(), GetStockObject(WHITE_PEN));
  canvas.fill(0);
  // Row 9 lies below the hole, so only the four-column limit shortens this line.
  LineTo(canvas.dc(), 10, 9);
  EXPECT_EQ(canvas.count(WHITE), 4);
  DeleteObject(brush);
}
