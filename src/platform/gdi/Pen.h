#pragma once
// A pen: a cosmetic line style (width 0 or 1), a wide solid pen, or the null pen.

#include <cstdint>

#include "gdi/GdiObject.h"

namespace plat {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;            // 0 means 1 (cosmetic)
  std::uint32_t color = 0;  // COLORREF
  GdiObjectState gdi;
};

}  // namespace plat
