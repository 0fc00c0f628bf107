#pragma once
// The four calls through which a backend hands input to the core. The core turns them into the
// program's messages (hit testing, capture, focus, double clicks, WM_CHAR only for keys that make a
// character), so both backends behave identically.

#include <cstdint>

namespace plat {

enum class MouseButton { Left, Right, Middle };

struct PointerEvent {
  int x = 0;  // screen pixels
  int y = 0;
  enum class Kind { Move, ButtonDown, ButtonUp } kind = Kind::Move;
  MouseButton button = MouseButton::Left;  // for ButtonDown / ButtonUp
};

void post_pointer(const PointerEvent& event);
// virtual_key: the VK_* code of win32/user.h; down = pressed (true) or released.
void post_key(int virtual_key, bool down);
// One character the keyboard produced, in Windows-1252 (characters without a CP1252 form are dropped
// by the backend).
void post_char(unsigned char cp1252);
// The desktop asked the program to close (window manager close button, Ctrl+C in a terminal...).
void post_quit();

}  // namespace plat
