#pragma once
// The active top-level window, the keyboard focus and the mouse capture. All three live here only;
// backends never see them. Every change is told to the windows concerned synchronously, inside the
// call that made it, and the state has already changed when they hear of it.
//
// Activation raises a top-level window to the top of its level, with the windows it owns kept
// above it. Activation changes never release the capture; only ReleaseCapture, SetCapture of
// another window, destroying or disabling the holder (or an ancestor of it), and the application
// losing the focus do.

#include "win32/user.h"
#include "wm/Window.h"

namespace plat::wm {

class Activation {
 public:
  static Activation& instance();

  HWND active() const { return m_active; }
  HWND focus() const { return m_focus; }
  HWND capture() const { return m_capture; }

  // `top` must be a top-level window or null. Disabled windows may be activated: a pop-up's close
  // handler hands the activation back to its still-disabled owner.
  void activate(HWND top, WORD how = WA_ACTIVE);
  // After `leaving` was hidden or is going away: its owner if shown, else the topmost shown
  // top-level window, else none.
  void activate_next(HWND leaving);
  // Raises a top-level window above its level, its owned windows above it.
  void raise(HWND top);

  HWND set_focus(HWND hwnd);
  HWND set_capture(HWND hwnd);
  void release_capture();
  // The window is going away or hidden: focus and capture inside it move out.
  void forget_subtree(HWND hwnd, bool to_parent);

  // Returns whether the window was disabled before.
  bool enable(HWND hwnd, bool enable);

  void reset();

 private:
  Activation() = default;
  HWND m_active = nullptr;
  HWND m_focus = nullptr;
  HWND m_capture = nullptr;
};

}  // namespace plat::wm
