#pragma once
// The window tree: every window by handle, the Z-order of the top-level windows and of each
// window's children (top first), screen geometry, visible regions and hit testing.
//
// Clipping follows the classic one-framebuffer model. A window's visible region is its rectangle
// within every ancestor's client area, less the siblings above it at every level (for top-level
// windows, the top-level windows above), less its visible children when it has WS_CLIPCHILDREN.
// Siblings above are always clipped, whether or not WS_CLIPSIBLINGS is given: the only children
// without the flag never overlap a sibling, and a drawing that leaks onto a sibling above would
// stay on screen until that sibling repaints. A window that is hidden, inside a hidden ancestor
// or inside a minimised top-level window is not "shown" and has an empty visible region.
//
// The geometry epoch moves on every change of position, size, visibility, Z-order, style or
// existence, so GDI may cache a window DC's geometry between changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/HandleTable.h"
#include "gfx/Region.h"
#include "wm/Window.h"

namespace plat::wm {

class WindowTree {
 public:
  static WindowTree& instance();

  Window* get(HWND hwnd) const { return hwnd ? m_windows.lookup(hwnd) : nullptr; }
  HWND add(std::unique_ptr<Window> window);
  // The handle becomes stale now; the record lives on until no dispatch refers to it.
  void retire(HWND hwnd);
  // Frees retired records whose dispatches have all returned.
  void free_retired();

  // Z-order lists, top first.
  const std::vector<HWND>& top_levels() const { return m_top_levels; }
  std::vector<HWND>& siblings_of(const Window& w);
  // Puts a window into its parent's list (or the top-level list) at `position` (0 = top,
  // npos = bottom); removes it from there.
  void link(Window& w, std::size_t position);
  void unlink(Window& w);
  static constexpr std::size_t BOTTOM = static_cast<std::size_t>(-1);

  // Geometry in screen coordinates.
  Point client_origin(const Window& w) const;
  Rect screen_rect(const Window& w) const;
  Rect screen_client(const Window& w) const;
  Rect screen_bounds() const;

  // WS_VISIBLE on the window and every ancestor, and no minimised ancestor.
  bool is_shown(const Window& w) const;
  // Whether the window or an ancestor carries WS_VISIBLE all the way up (IsWindowVisible).
  bool is_visible_style(const Window& w) const;
  Region visible_region(const Window& w, bool whole_window, bool clip_children) const;

  Window* top_level_of(Window& w) const;
  bool is_ancestor(HWND ancestor, HWND hwnd) const;  // true also when equal
  HWND window_from_point(Point screen) const;

  // Every live window, parents before children, top-level windows from the top.
  void for_each_preorder(const std::function<void(Window&)>& f) const;

  // Debug and test builds: stops the run when the tree's links disagree (a child listed under the
  // wrong parent, a stale handle in a Z-order list, a window listed twice).
  void check() const;

  void bump_epoch() { ++m_epoch; }
  std::uint64_t epoch() const { return m_epoch; }

 private:
  WindowTree() = default;
  HWND hit_child(const Window& parent, Point screen) const;
  void preorder(HWND hwnd, const std::function<void(Window&)>& f) const;

  HandleTable<Window> m_windows{HandleKind::Window};
  std::vector<HWND> m_top_levels;
  std::vector<std::unique_ptr<Window>> m_retired;
  std::uint64_t m_epoch = 1;
};

}  // namespace plat::wm
