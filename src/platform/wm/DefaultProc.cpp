/*
 * Answers messages from the window record or passes them on to the painter, activation, cursor
 * table and window manager. Some cases send further messages: a press on the close box becomes
 * WM_SYSCOMMAND, then WM_CLOSE, then destruction, and a program can step in at each stage. Caption
 * dragging spans the button, move and capture cases, which share one drag record.
 */
#include "wm/DefaultProc.h"

#include <algorithm>
#include <cstring>

#include "win32/gdi.h"
#include "wm/Activation.h"
#include "wm/CursorTable.h"
#include "wm/Dispatcher.h"
#include "wm/InputRouter.h"
#include "wm/MessageQueue.h"
#include "wm/Painter.h"
#include "wm/WindowManager.h"
#include "wm/WindowTree.h"

namespace plat::wm {
namespace {

WindowTree& tree() { return WindowTree::instance(); }

// Moving a captioned window by its caption: the window and where the pointer took it.
struct CaptionDrag {
  HWND hwnd = nullptr;
  Point grab;  // pointer position relative to the window's top-left
};
// One drag at a time; a null window means none is running.
CaptionDrag s_drag;

LRESULT copy_text(const std::string& text, WPARAM size, LPARAM buffer) {
  auto* out = reinterpret_cast<char*>(buffer);
  if (!out || size == 0) return 0;
  // `size` counts the terminator: "Hello" with size 4 copies "Hel", adds the zero and returns 3.
  std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

}  // namespace

LRESULT default_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = tree().get(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_SETTEXT:
      w->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
      // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared; a
      // plain border would pass a simple non-zero test.
      if ((w->style & WS_CAPTION) == WS_CAPTION) Painter::instance().repaint_frame(hwnd);
      return TRUE;
    case WM_GETTEXT:
      return copy_text(w->text, wparam, lparam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      WindowManager::instance().destroy(hwnd);
      return 0;
    case WM_NCPAINT:
      Painter::instance().draw_frame(*w);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      Painter::instance().begin_paint(*w, ps);
      // The handle is looked up again so that end_paint is skipped if the window went away during
      // begin_paint.
      if ((w = tree().get(hwnd))) Painter::instance().end_paint(*w);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = w->window_class().background;
      // Answering 0 tells the caller that the background was not erased.
      if (!brush) return 0;
      RECT rc{0, 0, w->client_width(), w->client_height()};
      FillRect(reinterpret_cast<HDC>(wparam), &rc, brush);
      return 1;
    }
    case WM_ACTIVATE:
      // Focus is taken only on activation, and not by a minimized window, which the high word
      // marks.
      if (LOWORD(wparam) != WA_INACTIVE && !HIWORD(wparam)) {
        HWND focus = Activation::instance().focus();
        // Focus given to a child during creation stays there.
        if (!focus || !tree().is_ancestor(hwnd, focus)) Activation::instance().set_focus(hwnd);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      if (w->is_child()) {
        // A non-zero answer from the parent wins; 0 falls through to MA_ACTIVATE.
        if (LRESULT r = Dispatcher::send(w->parent, WM_MOUSEACTIVATE, wparam, lparam)) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR:
      // The parent may set the cursor for its children; either way the cursor shown is the class
      // cursor of the window under the pointer (wParam).
      if (w->is_child()) {
        if (Dispatcher::send(w->parent, WM_SETCURSOR, wparam, lparam)) return TRUE;
        // The parent's handler may have destroyed this window.
        if (!tree().get(hwnd)) return FALSE;
      }
      if (static_cast<SHORT>(LOWORD(lparam)) == HTCLIENT) {
        Window* under = tree().get(reinterpret_cast<HWND>(wparam));
        HCURSOR c = under ? under->window_class().cursor : nullptr;
        if (!c) return FALSE;
        CursorTable::instance().set_current(c);
        return TRUE;
      }
      CursorTable::instance().set_current(CursorTable::instance().arrow());
      return TRUE;
    case WM_NCHITTEST: {
      Point pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      return InputRouter::instance().hit_test(hwnd, pt);
    }
    case WM_NCLBUTTONDOWN:
      if (wparam == static_cast<WPARAM>(HTCLOSE)) {
        Dispatcher::send(hwnd, WM_SYSCOMMAND, SC_CLOSE, lparam);
      } else if (wparam == static_cast<WPARAM>(HTCAPTION)) {
        Rect r = tree().screen_rect(*w);
        // A window at (100, 50) pressed at (130, 60) stores (30, 10); with the pointer at (200,
        // 90) it then moves to (170, 80).
        s_drag = {hwnd, {GET_X_LPARAM(lparam) - r.left, GET_Y_LPARAM(lparam) - r.top}};
        Activation::instance().set_capture(hwnd);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (s_drag.hwnd == hwnd && Activation::instance().capture() == hwnd) {
        // The screen position is used because the message's own coordinates are relative to the
        // client area, which moves with the window.
        Point p = InputRouter::instance().cursor_pos();
        WindowManager::instance().set_pos(hwnd, nullptr, p.x - s_drag.grab.x, p.y - s_drag.grab.y, 0, 0,
                                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s_drag.hwnd == hwnd) {
        // Cleared first, because releasing the capture sends WM_CAPTURECHANGED back here before it
        // returns.
        s_drag = {};
        Activation::instance().release_capture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window ends the drag where it stands.
      if (s_drag.hwnd == hwnd) s_drag = {};
      return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 of lParam is set while Alt is held, so F4 without Alt is ignored.
      if (wparam == VK_F4 && (lparam & (1 << 29))) {
        // The close goes to the active window, which need not be this one, and is posted so that
        // it runs after this key message is done.
        if (HWND active = Activation::instance().active())
          MessageQueue::instance().post(active, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command itself, so they are masked off: 0xF061
      // still counts as SC_CLOSE, 0xF060.
      switch (wparam & 0xFFF0) {
        case SC_CLOSE:
          Dispatcher::send(hwnd, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE:
          WindowManager::instance().show(hwnd, SW_MINIMIZE);
          break;
        case SC_RESTORE:
          WindowManager::instance().show(hwnd, SW_RESTORE);
          break;
        default:
          break;
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace plat::wm
