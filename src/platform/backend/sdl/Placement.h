#pragma once
// Where the framebuffer lies on the window's surface: each framebuffer pixel a scale x scale block,
// the blocks centred; a surface smaller than them (a window manager's decision) shows the blocks that
// fit whole. Maps surface pixels back to framebuffer pixels for the pointer, and the other way for
// warps.

#include <algorithm>

#include "gfx/Rect.h"

namespace plat {

struct Placement {
  int scale = 1;
  int origin_x = 0;  // the framebuffer's top-left pixel on the surface
  int origin_y = 0;
  Rect visible;      // the framebuffer pixels whose blocks lie wholly on the surface

  static int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

  static Placement centred(int width, int height, int surface_w, int surface_h, int scale) {
    Placement p;
    p.scale = scale;
    p.origin_x = (surface_w - width * scale) / 2;
    p.origin_y = (surface_h - height * scale) / 2;
    p.visible = Rect{std::max(0, -floor_div(p.origin_x, scale)), std::max(0, -floor_div(p.origin_y, scale)),
                     std::min(width, floor_div(surface_w - p.origin_x, scale)),
                     std::min(height, floor_div(surface_h - p.origin_y, scale))};
    return p;
  }

  // The framebuffer pixel under surface pixel (x, y), unclamped.
  Point to_framebuffer(int x, int y) const { return {floor_div(x - origin_x, scale), floor_div(y - origin_y, scale)}; }
  // The middle of framebuffer pixel (x, y)'s block.
  Point to_surface(int x, int y) const { return {origin_x + x * scale + scale / 2, origin_y + y * scale + scale / 2}; }
  // The surface's rectangle of a framebuffer rectangle's blocks.
  Rect blocks(const Rect& r) const {
    return {origin_x + r.left * scale, origin_y + r.top * scale, origin_x + r.right * scale, origin_y + r.bottom * scale};
  }
};

}  // namespace plat
