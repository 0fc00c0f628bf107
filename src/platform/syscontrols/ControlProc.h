#pragma once
// The frame of the system controls' window procedures. Each control keeps its state block in window
// extra slot 0, made at WM_NCCREATE and freed at WM_NCDESTROY; outside that span every message goes
// to DefWindowProc. The paint fills the whole client area, so the background is never erased.

#include "win32/user.h"

namespace plat::syscontrols {

template <class State>
State* state_of(HWND hwnd) {
  return reinterpret_cast<State*>(GetWindowLongPtr(hwnd, 0));
}

// `paint(hwnd, state)` answers WM_PAINT; `on_message(hwnd, state, message, wparam, lparam)` the messages
// the frame leaves, falling back to DefWindowProc itself.
template <class State, auto paint, auto on_message>
LRESULT control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  State* s = state_of<State>(hwnd);
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(new State));
      return DefWindowProc(hwnd, message, wparam, lparam);
    case WM_NCDESTROY:
      delete s;
      SetWindowLongPtr(hwnd, 0, 0);
      return 0;
    default:
      break;
  }
  if (!s) return DefWindowProc(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_PAINT:
      paint(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s->font);
    default:
      return on_message(hwnd, *s, message, wparam, lparam);
  }
}

}  // namespace plat::syscontrols
