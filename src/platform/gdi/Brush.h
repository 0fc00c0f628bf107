#pragma once
// A brush: a solid colour, or the null (hollow) brush that paints nothing.

#include <cstdint>

#include "gdi/GdiObject.h"

namespace plat {

struct Brush {
  bool null = false;
  std::uint32_t color = 0;  // COLORREF
  GdiObjectState gdi;
};

}  // namespace plat
