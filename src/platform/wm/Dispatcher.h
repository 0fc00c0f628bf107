#pragma once
// Calls window procedures: SendMessage's direct, re-entrant call and DispatchMessage's delivery of
// a queued message. Each call marks the window busy for its duration, so a window destroyed inside
// its own handler keeps its record until the outermost call involving it returns; a message for a
// window that is already gone does nothing and answers 0.

#include "win32/user.h"

namespace plat::wm {

class Dispatcher {
 public:
  static LRESULT send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT dispatch(const MSG& msg);
  // How many window procedures are on the stack.
  static int depth();

 private:
  static LRESULT call(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, bool posted);
};

}  // namespace plat::wm
