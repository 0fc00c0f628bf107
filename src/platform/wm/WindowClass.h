#pragma once
// A registered window class.

#include <string>

#include "win32/user.h"

namespace plat::wm {

struct WindowClass {
  std::string name;
  WNDPROC proc = nullptr;
  UINT style = 0;
  int window_extra = 0;
  HINSTANCE instance = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  ATOM atom = 0;
  bool system = false;      // the layer's own EDIT, BUTTON, STATIC or dialog class
  bool registered = true;
};

}  // namespace plat::wm
