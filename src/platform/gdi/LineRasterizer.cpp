/*
 * Turns line segments into lists of pixels with Bresenham's walk; nothing is drawn here. Styled
 * lines pass each pixel through an on/off pattern whose position lives in the object, so segments
 * of one figure must go through the same object in drawing order.
 */
#include "gdi/LineRasterizer.h"

#include <cstdlib>
#include <numeric>

namespace plat {
namespace {

const std::vector<int>* pattern_of(PenStyle style) {
  static const std::vector<int> dash{18, 6};
  static const std::vector<int> dot{3, 3};
  static const std::vector<int> dash_dot{9, 6, 3, 6};
  static const std::vector<int> dash_dot_dot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PenStyle::Dash: return &dash;
    case PenStyle::Dot: return &dot;
    case PenStyle::DashDot: return &dash_dot;
    case PenStyle::DashDotDot: return &dash_dot_dot;
    default: return nullptr;
  }
}

// Bresenham's walk over `steps` pixels from a towards b (the major axis decides the count).
template <typename F>
void walk(Point a, Point b, bool include_end, F&& f) {
  // Exact ties stay on the current row or column, so direction matters: (0,0) to (4,2) visits
  // (1,0) and (3,1), while the way back visits (3,2) and (1,1).
  int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  int sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
  int steps = std::max(dx, dy) + (include_end ? 1 : 0);
  int x = a.x, y = a.y;
  if (dx >= dy) {
    int err = 2 * dy - dx;
    for (int i = 0; i < steps; ++i) {
      f(Point{x, y});
      if (err > 0) y += sy, err -= 2 * dx;
      err += 2 * dy;
      x += sx;
    }
  } else {
    int err = 2 * dx - dy;
    for (int i = 0; i < steps; ++i) {
      f(Point{x, y});
      if (err > 0) x += sx, err -= 2 * dy;
      err += 2 * dx;
      y += sy;
    }
  }
}

}  // namespace

LineRasterizer::LineRasterizer(PenStyle style) : m_pattern(pattern_of(style)) {}

void LineRasterizer::segment(Point a, Point b, std::vector<Point>& out) {
  if (!m_pattern) {
    walk(a, b, false, [&](Point p) { out.push_back(p); });
    return;
  }
  int period = std::accumulate(m_pattern->begin(), m_pattern->end(), 0);
  walk(a, b, false, [&](Point p) {
    // Even entries are lit. In dash_dot, phase 16 loses 9 and 6, leaving 1 in entry 2, which is
    // on. The phase advances over gaps too.
    int at = m_phase, i = 0;
    while (at >= (*m_pattern)[static_cast<std::size_t>(i)]) at -= (*m_pattern)[static_cast<std::size_t>(i++)];
    if (i % 2 == 0) out.push_back(p);
    m_phase = (m_phase + 1) % period;
  });
}

void LineRasterizer::full_segment(Point a, Point b, std::vector<Point>& out) {
  walk(a, b, true, [&](Point p) { out.push_back(p); });
}

}  // namespace plat
