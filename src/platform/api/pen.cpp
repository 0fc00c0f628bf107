// Pens and lines.

#include <vector>

#include "gdi/DcLookup.h"
#include "gdi/GdiObjects.h"
#include "gdi/Shapes.h"
#include "win32/gdi.h"
#include "win32/kernel.h"

using namespace plat;

HPEN CreatePen(int style, int width, COLORREF color) {
  // The test relies on the accepted styles being consecutive values from PS_SOLID to PS_NULL.
  if (style < PS_SOLID || style > PS_NULL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto pen = std::make_unique<Pen>();
  pen->style = static_cast<PenStyle>(style);
  // Styled pens are cosmetic: one pixel wide whatever the width asked.
  pen->width = style == PS_SOLID ? std::max(width, 1) : 1;
  pen->color = color;
  return static_cast<HPEN>(GdiObjects::instance().pens().add(std::move(pen)));
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  DeviceContext* d = resolve_dc(dc);
  if (!d) return FALSE;
  Point& position = d->attributes().position;
  // The old point must be handed out before the assignment below, because position refers to the
  // DC's own attribute and not to a copy.
  if (previous) *previous = {position.x, position.y};
  position = {x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DeviceContext* d = resolve_dc(dc);
  if (!d) return FALSE;
  // The line runs from the current position to x, y, which then becomes the current position, so
  // calls chain: after a move to 0,0, lines to 10,0 and 10,5 draw two joined segments.
  Point ends[2] = {d->attributes().position, {x, y}};
  stroke_polyline(*d, ends, 2);
  d->attributes().position = {x, y};
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  DeviceContext* d = resolve_dc(dc);
  // At least two points are needed. The current position is neither used nor moved.
  if (!d || !points || count < 2) return FALSE;
  std::vector<Point> path;
  path.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) path.push_back({points[i].x, points[i].y});
  stroke_polyline(*d, path.data(), path.size());
  return TRUE;
}
