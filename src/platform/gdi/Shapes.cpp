/*
 * Turns pen and brush calls into pixel lists or regions and paints them on the DC's target.
 * Rectangles fill their inside first and then send their outline through the polyline code, so pen
 * width, style and ROP2 act alike in both.
 */
#include "gdi/Shapes.h"

#include <vector>

#include "gdi/GdiObjects.h"
#include "gdi/LineRasterizer.h"

namespace plat {

void stroke_polyline(DeviceContext& dc, const Point* points, std::size_t count) {
  Pen* pen = GdiObjects::instance().pen(dc.pen_handle());
  if (!pen || pen->style == PenStyle::Null || count < 2) return;
  DrawTarget target = dc.target();
  if (!target.surface) return;
  int rop2 = dc.attributes().rop2;
  std::uint32_t color = rgb_of(pen->color);
  std::vector<Point> pixels;
  if (pen->width <= 1) {
    LineRasterizer lines(pen->style);
    for (std::size_t i = 1; i < count; ++i) lines.segment(points[i - 1], points[i], pixels);
    plot_points(target, pixels.data(), pixels.size(), color, rop2);
    return;
  }
  // Squares overlap along the line; uniting them first paints each pixel once, which matters for
  // operations such as XOR.
  for (std::size_t i = 1; i < count; ++i) LineRasterizer::full_segment(points[i - 1], points[i], pixels);
  Region area;
  // Width 3 reaches one pixel to each side; width 4 reaches two before and one after.
  int before = pen->width / 2;
  for (const Point& p : pixels) area.unite(Rect::from_size(p.x - before, p.y - before, pen->width, pen->width));
  fill_region(target, area, color, rop2);
}

void draw_rectangle(DeviceContext& dc, Rect r) {
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  GdiObjects& objects = GdiObjects::instance();
  Pen* pen = objects.pen(dc.pen_handle());
  bool outline = pen && pen->style != PenStyle::Null;
  // For left 0 and right 10, the brush covers columns 1 to 8 inside an outline, or 0 to 8 without
  // one.
  Rect inside =
      outline ? Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1} : Rect{r.left, r.top, r.right - 1, r.bottom - 1};
  if (auto pattern = dc.pattern(); pattern && !inside.is_empty()) {
    DrawTarget target = dc.target();
    fill_region(target, Region(inside), *pattern, dc.attributes().rop2);
  }
  if (outline && r.width() > 0 && r.height() > 0) {
    // Returns to the first corner, so a cosmetic pen's omitted last pixels are each drawn by the
    // next side.
    Point corners[5] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top}};
    stroke_polyline(dc, corners, 5);
  }
}

void fill_with_brush(DeviceContext& dc, const Rect& rect, const Brush& brush) {
  if (brush.null || rect.is_empty()) return;
  DrawTarget target = dc.target();
  fill_region(target, Region(rect), rgb_of(brush.color), R2_COPYPEN);
}

}  // namespace plat
