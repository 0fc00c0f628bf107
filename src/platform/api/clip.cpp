// The DC's own clip region.

#include "gdi/GdiObjects.h"
#include "win32/gdi.h"
#include "win32/kernel.h"

using namespace plat;

namespace {

int region_kind(const Region& region) {
  if (region.is_empty()) return NULLREGION;
  return region.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The clip as it stands, in DC coordinates: the DC's own region, or everything.
Region current_clip(const DeviceContext& dc) { return dc.clip() ? *dc.clip() : Region(unbounded_rect()); }

// Sorts the corners so that callers may give them in either order: (30, 5, 10, 20) becomes left
// 10, top 5, right 30, bottom 20.
Rect normalized(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

}  // namespace

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* d = GdiObjects::instance().dc(dc);
  if (!d) return ERROR;
  // A DC without a region of its own starts from the unbounded rectangle, so the first exclusion
  // leaves everything but the hole.
  Region clip = current_clip(*d);
  clip.subtract(normalized(left, top, right, bottom));
  d->set_clip(clip);
  // Only the answer is cut to the DC's bounds; the region stored above is not. A clip lying wholly
  // outside them reports NULLREGION but stays set.
  return region_kind(clip.intersected(d->bounds()));
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* d = GdiObjects::instance().dc(dc);
  if (!d) return ERROR;
  Region clip = current_clip(*d);
  clip.intersect(normalized(left, top, right, bottom));
  d->set_clip(clip);
  return region_kind(clip.intersected(d->bounds()));
}

int GetClipBox(HDC dc, LPRECT rect) {
  DeviceContext* d = GdiObjects::instance().dc(dc);
  if (!d || !rect) return ERROR;
  // The cut to the bounds keeps the unbounded rectangle from reaching the caller: with no clip
  // set, the box is the DC's whole area.
  Region area = current_clip(*d).intersected(d->bounds());
  Rect b = area.bounds();
  *rect = {b.left, b.top, b.right, b.bottom};
  return region_kind(area);
}
