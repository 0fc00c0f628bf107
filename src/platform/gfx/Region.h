#pragma once
// A set of pixels as a list of rectangles, over pixman's region32 (pixman keeps the band structure:
// rectangles are y-x banded, non-overlapping and coalesced). The window manager relies on:
//  - an empty region has no rectangles, and is_empty() is exact (no degenerate rectangles);
//  - rects() lists rectangles top-to-bottom, left-to-right within a band;
//  - set operations never grow the region beyond the union of their operands.

#include <pixman.h>

#include <vector>

#include "gfx/Rect.h"

namespace plat {

class Region {
 public:
  Region();
  explicit Region(const Rect& rect);
  Region(const Region& other);
  Region(Region&& other) noexcept;
  Region& operator=(const Region& other);
  Region& operator=(Region&& other) noexcept;
  ~Region();

  bool is_empty() const;
  Rect bounds() const;
  std::vector<Rect> rects() const;
  bool contains(int x, int y) const;
  bool intersects(const Rect& rect) const;

  void clear();
  void unite(const Region& other);
  void unite(const Rect& rect);
  void intersect(const Region& other);
  void intersect(const Rect& rect);
  void subtract(const Region& other);
  void subtract(const Rect& rect);
  void translate(int dx, int dy);

  Region united(const Region& other) const;
  Region intersected(const Region& other) const;
  Region intersected(const Rect& rect) const;
  Region subtracted(const Region& other) const;
  Region translated(int dx, int dy) const;

  bool operator==(const Region& other) const;

 private:
  pixman_region32_t m_region;
};

}  // namespace plat
