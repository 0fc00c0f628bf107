// Window DCs, the paint protocol and invalidation.

#include "gdi/WindowDc.h"
#include "win32/gdi.h"
#include "win32/user.h"
#include "wm/Dispatcher.h"
#include "wm/Painter.h"
#include "wm/WindowTree.h"

using namespace plat;
using namespace plat::wm;

namespace {
WindowTree& tree() { return WindowTree::instance(); }

// A null rect stands for the whole client area. A given rect is taken in client coordinates as it
// is, without clipping it to the client size.
Region client_region(const RECT* rect, const Window& w) {
  if (!rect) return Region(Rect{0, 0, w.client_width(), w.client_height()});
  return Region(Rect{rect->left, rect->top, rect->right, rect->bottom});
}
}  // namespace

HDC GetDC(HWND hwnd) {
  if (!hwnd) return create_window_dc(nullptr, false);
  Window* w = tree().get(hwnd);
  return w ? Painter::instance().get_dc(*w) : nullptr;
}

int ReleaseDC(HWND hwnd, HDC dc) {
  Window* w = tree().get(hwnd);
  if (!w) {
    // The screen DC, or a common DC that outlived its window (a stale handle does nothing).
    if (dc) destroy_window_dc(dc);
    return dc ? 1 : 0;
  }
  Painter::instance().release_dc(*w, dc);
  return 1;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  Window* w = tree().get(hwnd);
  if (!w || !paint) return nullptr;
  return Painter::instance().begin_paint(*w, *paint);
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT*) {
  Window* w = tree().get(hwnd);
  if (!w) return FALSE;
  Painter::instance().end_paint(*w);
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Window* w = tree().get(hwnd);
  if (!w) return FALSE;
  Region area = client_region(rect, *w);
  Painter::instance().invalidate(*w, &area, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = tree().get(hwnd);
  if (!w) return FALSE;
  Region area = client_region(rect, *w);
  // Unlike InvalidateRect, a null rect is passed on as a null region and not as the client
  // rectangle, so Painter can tell the two requests apart.
  Painter::instance().validate(*w, rect ? &area : nullptr);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  Window* w = tree().get(hwnd);
  if (!w) return FALSE;
  // WM_PAINT is sent straight to the window, and only if painting is due; the answer is TRUE
  // either way.
  if (Painter::instance().needs_paint(*w)) Dispatcher::send(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}
