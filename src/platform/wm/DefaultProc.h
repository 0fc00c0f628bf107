#pragma once
// What DefWindowProc does for the messages the program leaves to it: the creation answer, window
// text, closing (destroys), the frame and background (class brush), activation giving the focus,
// the class cursor, mouse activation (children ask their parent), Alt+F4, the system commands, and
// moving a captioned window by its caption (its close box closes it).

#include "win32/user.h"

namespace plat::wm {

LRESULT default_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace plat::wm
