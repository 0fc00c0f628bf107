/*
 * Holds the windows behind their handles, the Z-ordered lists that link them, and the geometry
 * that follows from both. A window is added, then linked; at the end it is unlinked, then retired.
 * Screen positions and visible regions are computed afresh by walking the parent links, and
 * nothing is cached here. Structural changes bump an epoch, which is exported with the DC geometry
 * at the end for the drawing code.
 */
#include "wm/WindowTree.h"

#include <algorithm>

#include "gdi/Screen.h"
#include "gdi/WindowDc.h"

namespace plat::wm {

WindowTree& WindowTree::instance() {
  // Never torn down: the program's static destructors may still ask about windows.
  static WindowTree* tree = new WindowTree;
  return *tree;
}

HWND WindowTree::add(std::unique_ptr<Window> window) {
  Window* raw = window.get();
  raw->handle = static_cast<HWND>(m_windows.add(std::move(window)));
  bump_epoch();
  return raw->handle;
}

// Removing the handle makes lookups fail at once, while the record waits in m_retired until its
// busy count is 0. Unlink first: check() rejects a listed handle that no longer resolves.
void WindowTree::retire(HWND hwnd) {
  std::unique_ptr<Window> w = m_windows.remove(hwnd);
  if (!w) return;
  bump_epoch();
  m_retired.push_back(std::move(w));
  free_retired();
}

void WindowTree::free_retired() {
  std::erase_if(m_retired, [](const std::unique_ptr<Window>& w) { return w->busy == 0; });
}

// A window whose parent is null or no longer resolves is treated as top-level. The reference is to
// the live list, so link and unlink change what the caller sees.
std::vector<HWND>& WindowTree::siblings_of(const Window& w) {
  if (Window* p = get(w.parent)) return p->children;
  return m_top_levels;
}

void WindowTree::link(Window& w, std::size_t position) {
  auto& list = siblings_of(w);
  PLAT_VERIFY(std::find(list.begin(), list.end(), w.handle) == list.end());
  // Positions past the end append: 9 in a list of 3 becomes 3. Position 0 is the top of the
  // Z-order.
  if (position > list.size()) position = list.size();
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), w.handle);
  bump_epoch();
}

void WindowTree::unlink(Window& w) {
  auto& list = siblings_of(w);
  std::erase(list, w.handle);
  bump_epoch();
}

// Recurses with screen_rect up the parents. A top-level window at (100, 50) with insets 3 and 21
// has its client origin at (103, 71), so a child at (10, 10) lies at (113, 81) on the screen.
Point WindowTree::client_origin(const Window& w) const {
  Rect r = screen_rect(w);
  Rect c = w.client_in_window();
  return {r.left + c.left, r.top + c.top};
}

Rect WindowTree::screen_rect(const Window& w) const {
  Rect r = w.rect();
  if (const Window* p = get(w.parent)) {
    Point o = client_origin(*p);
    r = r.translated(o.x, o.y);
  }
  return r;
}

Rect WindowTree::screen_client(const Window& w) const {
  Rect c = w.client_in_window();
  Rect r = screen_rect(w);
  return c.translated(r.left, r.top);
}

Rect WindowTree::screen_bounds() const {
  const ScreenInfo& info = screen_info();
  return {0, 0, info.width, info.height};
}

// Every window up to the top must be visible and not minimised. is_visible_style ignores
// minimising, so the two differ for a visible window inside a minimised one.
bool WindowTree::is_shown(const Window& w) const {
  for (const Window* cur = &w; cur; cur = get(cur->parent)) {
    if (!(cur->style & WS_VISIBLE) || cur->minimized) return false;
  }
  return true;
}

bool WindowTree::is_visible_style(const Window& w) const {
  for (const Window* cur = &w; cur; cur = get(cur->parent)) {
    if (!(cur->style & WS_VISIBLE)) return false;
  }
  return true;
}

// Starts with the window's own rectangle on the screen and climbs to the top level. At each level
// it removes the siblings above and then clips to the parent's client area.
Region WindowTree::visible_region(const Window& w, bool whole_window, bool clip_children) const {
  if (!is_shown(w)) return {};
  Region region(whole_window ? screen_rect(w) : screen_client(w));
  region.intersect(screen_bounds());
  for (const Window* cur = &w; cur;) {
    const Window* parent = get(cur->parent);
    const std::vector<HWND>& siblings = parent ? parent->children : m_top_levels;
    for (HWND s : siblings) {
      // The lists run top first, so the siblings before this one cover it and those after it do
      // not.
      if (s == cur->handle) break;
      const Window* sib = get(s);
      if (sib && (sib->style & WS_VISIBLE) && !sib->minimized) region.subtract(screen_rect(*sib));
    }
    if (parent) region.intersect(screen_client(*parent));
    cur = parent;
  }
  if (clip_children) {
    for (HWND c : w.children) {
      const Window* child = get(c);
      if (child && (child->style & WS_VISIBLE)) region.subtract(screen_rect(*child));
    }
  }
  return region;
}

Window* WindowTree::top_level_of(Window& w) const {
  Window* cur = &w;
  while (Window* p = get(cur->parent)) cur = p;
  return cur;
}

// A window counts as its own ancestor; a handle that does not resolve has none.
bool WindowTree::is_ancestor(HWND ancestor, HWND hwnd) const {
  for (const Window* cur = get(hwnd); cur; cur = get(cur->parent)) {
    if (cur->handle == ancestor) return true;
  }
  return false;
}

// Returns the deepest child under the point, trying the topmost first. Hidden and disabled
// children are passed over, so the point falls to a sibling beneath or to the parent. A point on
// the parent's frame belongs to the parent.
HWND WindowTree::hit_child(const Window& parent, Point pt) const {
  if (!screen_client(parent).contains(pt.x, pt.y)) return parent.handle;
  for (HWND c : parent.children) {
    const Window* child = get(c);
    if (!child || !(child->style & WS_VISIBLE) || (child->style & WS_DISABLED)) continue;
    if (screen_rect(*child).contains(pt.x, pt.y)) return hit_child(*child, pt);
  }
  return parent.handle;
}

// Unlike children, a disabled top-level window is still hit. Null means that no shown window lies
// there.
HWND WindowTree::window_from_point(Point pt) const {
  for (HWND t : m_top_levels) {
    const Window* top = get(t);
    if (!top || !(top->style & WS_VISIBLE) || top->minimized) continue;
    if (screen_rect(*top).contains(pt.x, pt.y)) return hit_child(*top, pt);
  }
  return nullptr;
}

void WindowTree::preorder(HWND hwnd, const std::function<void(Window&)>& f) const {
  Window* w = get(hwnd);
  if (!w) return;
  f(*w);
  // A copy: f may not change the tree, but a stale entry is skipped rather than trusted.
  std::vector<HWND> children = w->children;
  for (HWND c : children) preorder(c, f);
}

void WindowTree::for_each_preorder(const std::function<void(Window&)>& f) const {
  std::vector<HWND> tops = m_top_levels;
  for (HWND t : tops) preorder(t, f);
}

// Debug builds verify that each listed handle resolves, has the right parent and appears once in
// its list. Call it only between complete changes.
void WindowTree::check() const {
#ifndef NDEBUG
  std::size_t listed = 0;
  std::function<void(const std::vector<HWND>&, HWND)> walk = [&](const std::vector<HWND>& list, HWND parent) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Window* w = get(list[i]);
      PLAT_VERIFY(w);
      PLAT_VERIFY(w->parent == parent);
      PLAT_VERIFY(std::find(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end(), list[i]) == list.end());
      ++listed;
      walk(w->children, w->handle);
    }
  };
  walk(m_top_levels, nullptr);
  // Equal counts show that no window in the handle table is missing from the tree.
  PLAT_VERIFY(listed == m_windows.size());
#endif
}

}  // namespace plat::wm

namespace plat {

WindowDcGeometry window_dc_geometry(HWND hwnd, bool whole_window) {
  wm::WindowTree& tree = wm::WindowTree::instance();
  WindowDcGeometry g;
  if (!hwnd) {
    // The screen DC: the whole framebuffer.
    g.valid = true;
    g.visible = Region(tree.screen_bounds());
    return g;
  }
  const wm::Window* w = tree.get(hwnd);
  // A dead handle returns the geometry without setting `valid`.
  if (!w) return g;
  g.valid = true;
  if (whole_window) {
    Rect r = tree.screen_rect(*w);
    g.origin = {r.left, r.top};
  } else {
    g.origin = tree.client_origin(*w);
  }
  // Without WS_CLIPCHILDREN the children's areas stay in the region, so the parent can draw over
  // them.
  g.visible = tree.visible_region(*w, whole_window, w->has_style(WS_CLIPCHILDREN));
  return g;
}

// Changes when windows are added, linked, unlinked, retired or reshaped, so a differing value
// means earlier geometry may be out of date.
std::uint64_t window_geometry_epoch() { return wm::WindowTree::instance().epoch(); }

}  // namespace plat
