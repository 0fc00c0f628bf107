#pragma once
// Lines as the classic GDI draws them: a cosmetic pen lights one pixel per step of the major axis
// and leaves out the segment's last pixel, so connected segments share corners once and a closed
// figure drawn with an inverting mode can be erased by drawing it again. Styled pens walk a fixed
// on/off pattern, continued from segment to segment of one call and started afresh by every call,
// so the same figure always lights the same pixels.

#include <vector>

#include "gdi/Pen.h"
#include "gfx/Rect.h"

namespace plat {

class LineRasterizer {
 public:
  explicit LineRasterizer(PenStyle style);

  // Appends the lit pixels of the segment from `a` to `b`, leaving `b` out.
  void segment(Point a, Point b, std::vector<Point>& out);

  // Every pixel of the segment from `a` to `b`, both ends included, unstyled (wide pens).
  static void full_segment(Point a, Point b, std::vector<Point>& out);

 private:
  const std::vector<int>* m_pattern = nullptr;  // lengths on, off, on, off...; null: solid
  int m_phase = 0;                              // position within the pattern
};

}  // namespace plat
