/*
 * Plain value types for pixel positions and areas, whose operations return new values and leave
 * their operands unchanged.
 */
#pragma once
// Layer-internal rectangle: half-open [left, right) × [top, bottom), like RECT.

#include <algorithm>

namespace plat {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static Rect from_size(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  // Edges the wrong way round count as empty too, although width() or height() is then negative.
  bool is_empty() const { return right <= left || bottom <= top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  Rect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  // Operands that do not overlap give the zero rectangle, not crossed edges: x ranges [0, 10) and
  // [20, 30) yield left 20 and right 10, which is_empty() catches.
  Rect intersected(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    if (r.is_empty()) return {};
    return r;
  }
  bool intersects(const Rect& o) const { return !intersected(o).is_empty(); }
  bool operator==(const Rect&) const = default;
};

}  // namespace plat
