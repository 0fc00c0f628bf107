#pragma once
// Turns the backends' raw input into the program's messages. Mouse messages go to the capture
// window, else to the deepest shown window under the pointer, provided its top-level window is
// enabled; a press over an inactive top-level window activates it first. A second left press on
// the same window of a CS_DBLCLKS class, within the double-click time and rectangle, becomes
// WM_LBUTTONDBLCLK. Keys and characters go to the focus window, else to the active window, and
// are dropped while that window's top-level window is disabled. Characters arrive from the
// backend only for keys that make one, so WM_CHAR never follows an arrow or a function key.

#include <cstdint>

#include "gfx/Rect.h"
#include "win32/user.h"
#include "wm/MessageQueue.h"

namespace plat::wm {

constexpr UINT DOUBLE_CLICK_MS = 500;
constexpr int DOUBLE_CLICK_SIZE = 4;

class InputRouter {
 public:
  static InputRouter& instance();

  // Where the pointer is now (input not yet taken included), clamped to the screen.
  Point cursor_pos() const { return m_pos; }
  void set_cursor_pos(int x, int y);  // SetCursorPos: also a move message
  void note_pointer(int x, int y);     // a backend reported the pointer here
  void note_key(int virtual_key, bool down);
  bool key_down(int virtual_key) const;

  bool translate(const QueuedInput& input, MSG& out);
  // Hit-test code of a screen point within a window.
  LRESULT hit_test(HWND hwnd, Point screen) const;

  void reset();

 private:
  InputRouter() = default;
  bool translate_pointer(const QueuedInput& input, MSG& out);
  bool translate_key(const QueuedInput& input, MSG& out);
  WPARAM button_state() const;

  Point m_pos;
  Point m_last_move{-1, -1};
  bool m_keys[256] = {};
  bool m_buttons[3] = {};
  // The last left press, for double clicks.
  HWND m_click_window = nullptr;
  std::uint64_t m_click_time = 0;
  Point m_click_pos;
};

}  // namespace plat::wm
