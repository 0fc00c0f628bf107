#pragma once
// Pen and brush drawing on a DC: polylines with the selected pen and binary raster operation,
// rectangles, and brush fills.

#include <cstddef>

#include "gdi/DeviceContext.h"

namespace plat {

struct Brush;

// Lines from points[0] through points[count - 1] with the DC's pen and ROP2. A cosmetic pen leaves
// each segment's last pixel out; a wide pen paints squares of its width centred on the line, every
// pixel once per call.
void stroke_polyline(DeviceContext& dc, const Point* points, std::size_t count);

// Rectangle: the pen's outline on [left, right) x [top, bottom) and the brush inside; with the null
// pen the brush covers one pixel less on the right and bottom, as GDI does.
void draw_rectangle(DeviceContext& dc, Rect rect);

// FillRect: the brush over the rectangle, whatever the ROP2.
void fill_with_brush(DeviceContext& dc, const Rect& rect, const Brush& brush);

}  // namespace plat
