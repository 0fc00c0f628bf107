/*
 * Keeps one pixman region per object, initialised by the constructors and finalised by the
 * destructor. The void operations edit that region in place, while the const ones copy the object,
 * run the in-place operation on the copy and return it. Empty rectangles are sorted out before
 * their sizes are cast to unsigned for pixman.
 */
#include "gfx/Region.h"

#include "base/Verify.h"

namespace plat {
namespace {
// The empty test must come before the casts: left 10 and right 5 give a width of -5, which as a
// 32-bit unsigned would be 4294967291.
void init_rect(pixman_region32_t* region, const Rect& rect) {
  if (rect.is_empty())
    pixman_region32_init(region);
  else
    pixman_region32_init_rect(region, rect.left, rect.top, static_cast<unsigned>(rect.width()),
                              static_cast<unsigned>(rect.height()));
}
}  // namespace

Region::Region() { pixman_region32_init(&m_region); }

Region::Region(const Rect& rect) { init_rect(&m_region, rect); }

Region::Region(const Region& other) {
  // The copy writes into an existing region and may release its old storage, so the destination
  // has to be initialised first.
  pixman_region32_init(&m_region);
  PLAT_VERIFY(pixman_region32_copy(&m_region, const_cast<pixman_region32_t*>(&other.m_region)));
}

// Delegating to Region() supplies the initialised destination. The contents are copied, not taken,
// so `other` keeps its pixels.
Region::Region(Region&& other) noexcept : Region() { pixman_region32_copy(&m_region, &other.m_region); }

Region& Region::operator=(const Region& other) {
  if (this != &other) PLAT_VERIFY(pixman_region32_copy(&m_region, const_cast<pixman_region32_t*>(&other.m_region)));
  return *this;
}

Region& Region::operator=(Region&& other) noexcept {
  if (this != &other) pixman_region32_copy(&m_region, &other.m_region);
  return *this;
}

Region::~Region() { pixman_region32_fini(&m_region); }

bool Region::is_empty() const { return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&m_region)); }

Rect Region::bounds() const {
  // An emptied pixman region may keep extents at some old position; this makes each empty region
  // answer the same zero rectangle.
  if (is_empty()) return {};
  const pixman_box32_t* box = pixman_region32_extents(const_cast<pixman_region32_t*>(&m_region));
  return {box->x1, box->y1, box->x2, box->y2};
}

std::vector<Rect> Region::rects() const {
  int count = 0;
  // `boxes` points into the region's own storage, so the rectangles are copied out and the result
  // survives later edits.
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&m_region), &count);
  std::vector<Rect> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
  return out;
}

bool Region::contains(int x, int y) const {
  return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&m_region), x, y, nullptr);
}

bool Region::intersects(const Rect& rect) const {
  if (rect.is_empty()) return false;
  pixman_box32_t box{rect.left, rect.top, rect.right, rect.bottom};
  // Pixman answers out, in or part; anything but out means that at least one pixel is shared.
  return pixman_region32_contains_rectangle(const_cast<pixman_region32_t*>(&m_region), &box) != PIXMAN_REGION_OUT;
}

void Region::clear() {
  // A finalised region must be initialised again before its next use, including the destructor's.
  pixman_region32_fini(&m_region);
  pixman_region32_init(&m_region);
}

void Region::unite(const Region& other) {
  PLAT_VERIFY(pixman_region32_union(&m_region, &m_region, const_cast<pixman_region32_t*>(&other.m_region)));
}

void Region::unite(const Rect& rect) {
  if (rect.is_empty()) return;
  PLAT_VERIFY(pixman_region32_union_rect(&m_region, &m_region, rect.left, rect.top,
                                         static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height())));
}

void Region::intersect(const Region& other) {
  PLAT_VERIFY(pixman_region32_intersect(&m_region, &m_region, const_cast<pixman_region32_t*>(&other.m_region)));
}

void Region::intersect(const Rect& rect) {
  // Here an empty rectangle has to empty the region, whereas in unite it changes nothing.
  if (rect.is_empty()) {
    clear();
    return;
  }
  PLAT_VERIFY(pixman_region32_intersect_rect(&m_region, &m_region, rect.left, rect.top,
                                             static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height())));
}

void Region::subtract(const Region& other) {
  PLAT_VERIFY(pixman_region32_subtract(&m_region, &m_region, const_cast<pixman_region32_t*>(&other.m_region)));
}

// An empty `rect` becomes an empty Region, so nothing is taken away.
void Region::subtract(const Rect& rect) { subtract(Region(rect)); }

void Region::translate(int dx, int dy) { pixman_region32_translate(&m_region, dx, dy); }

Region Region::united(const Region& other) const {
  Region r(*this);
  r.unite(other);
  return r;
}

Region Region::intersected(const Region& other) const {
  Region r(*this);
  r.intersect(other);
  return r;
}

Region Region::intersected(const Rect& rect) const {
  Region r(*this);
  r.intersect(rect);
  return r;
}

Region Region::subtracted(const Region& other) const {
  Region r(*this);
  r.subtract(other);
  return r;
}

Region Region::translated(int dx, int dy) const {
  Region r(*this);
  r.translate(dx, dy);
  return r;
}

// Both differences are needed: with x ranges [0, 5) here and [0, 10) in `other`, the first is
// empty and only the second shows the mismatch.
bool Region::operator==(const Region& other) const {
  Region a = subtracted(other);
  Region b = other.subtracted(*this);
  return a.is_empty() && b.is_empty();
}

}  // namespace plat
