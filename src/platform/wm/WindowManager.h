#pragma once
// Creation, destruction, showing, moving and sizing, minimising and restoring.
//
// Creation runs inside CreateWindowEx: WM_NCCREATE, WM_CREATE (-1 destroys the window at once and
// the call returns null), WM_SIZE (restored) and WM_MOVE, then for WS_MAXIMIZE the maximised
// WM_SIZE, then for WS_VISIBLE the showing (and, for a top-level window, activation). Nothing is
// sent before WM_NCCREATE, so every message a procedure sees before WM_CREATE finds its user-data
// slot at 0. New children go to the bottom of their siblings; new top-level windows to the top.
//
// Destruction: hide (activation moves on, the area under it is exposed), release the capture,
// destroy every owned window completely, WM_DESTROY to the window and then to its children
// (parents first, all still alive), kill timers and WM_NCDESTROY children first; the handle is then
// stale. A window being destroyed still answers messages.
//
// Position changes repaint what they uncover and what they newly show: a move repaints the whole
// window, a grow only the new area, a shrink nothing of the window itself.

#include "win32/user.h"
#include "wm/Window.h"

namespace plat::wm {

class WindowManager {
 public:
  static WindowManager& instance();

  HWND create(DWORD ex_style, LPCSTR class_name, LPCSTR name, DWORD style, int x, int y, int width, int height,
              HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
  bool destroy(HWND hwnd);
  // Returns whether the window was visible before.
  bool show(HWND hwnd, int command);
  bool set_pos(HWND hwnd, HWND insert_after, int x, int y, int width, int height, UINT flags);

  // Tests: drops every window without calling the program's procedures, which may belong to a
  // finished test (the layer's own controls still hear WM_NCDESTROY, to free their state).
  void forget_all();

 private:
  WindowManager() = default;
  void show_window(Window& w, bool activate);
  // `notify`: WM_SHOWWINDOW first (not when the window is being destroyed).
  void hide_window(Window& w, bool notify = true);
  void minimize(Window& w);
  void restore(Window& w);
  void maximize(Window& w);
  void send_size(HWND hwnd, WPARAM type);
  void send_destroy(HWND hwnd);
  void finish(HWND hwnd);
  void forget(HWND hwnd);
  void change_rect(Window& w, const Rect& rect);
};

}  // namespace plat::wm
