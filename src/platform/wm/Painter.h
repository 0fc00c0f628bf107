#pragma once
// Update regions and the paint protocol. Each window keeps its update region in client
// coordinates, clipped to what of it is on screen, with an erase flag. Frames (non-client areas)
// are repainted by the layer as soon as they are exposed; only a child frame covered by its
// parent's own drawing waits for the child's paint. BeginPaint validates at once, so an invalidation made during the paint
// produces a new WM_PAINT and the paint drain always ends.
//
// System invalidations (show, uncover, move, grow) carry the erase flag. Invalidating a window
// without WS_CLIPCHILDREN also invalidates its children where they overlap, so they repaint after
// the parent's drawing covered them.

#include "gfx/Region.h"
#include "win32/user.h"
#include "wm/Window.h"

namespace plat::wm {

class Painter {
 public:
  static Painter& instance();

  // `client` in client coordinates; null = the whole client area.
  void invalidate(Window& w, const Region* client, bool erase);
  void validate(Window& w, const Region* client);
  // Screen area whose pixels are no longer right: every shown window there gets it.
  void expose(const Region& screen);

  bool needs_paint(const Window& w) const;
  // The first window, parents before children, that needs painting and passes `filter` (null =
  // any window, else that window and its descendants).
  HWND next_to_paint(HWND filter) const;

  HDC begin_paint(Window& w, PAINTSTRUCT& ps);
  void end_paint(Window& w);
  HDC get_dc(Window& w);
  void release_dc(Window& w, HDC dc);
  // The window is being destroyed: its DCs go.
  void drop_window(Window& w);

  // Draws the non-client frame (dialog frame, caption, sunken edge) of a window: the default
  // WM_NCPAINT. repaint_frame sends WM_NCPAINT to a shown framed window now.
  void draw_frame(Window& w);
  void repaint_frame(HWND hwnd);

 private:
  Painter() = default;
  Region on_screen_client(const Window& w) const;
};

}  // namespace plat::wm
