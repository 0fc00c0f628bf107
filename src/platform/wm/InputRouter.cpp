/*
 * Carries backend input from the post functions to finished messages. Posting clamps the pointer
 * and queues raw input; the queue hands it back to translate() when the program takes it.
 * Translation updates the button and key state first, then picks the target window, and returns
 * false when no message results. The pointer position therefore runs ahead of the program, while
 * buttons and keys match the input being taken. Pointer translation sends messages on the way, so
 * window handles are looked up again after each send.
 */
#include "wm/InputRouter.h"

#include <algorithm>
#include <cstdlib>

#include "base/Clock.h"
#include "wm/Activation.h"
#include "wm/CursorTable.h"
#include "wm/Dispatcher.h"
#include "wm/WindowTree.h"

namespace plat::wm {
namespace {

WindowTree& tree() { return WindowTree::instance(); }

// Keeps the low 16 bits of each coordinate. Under capture they can be negative: -5 is packed as
// 0xFFFB, and the receiver has to sign-extend it.
LPARAM pack(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// The index is shared by m_buttons and by the two tables in client_message(), so their order must
// stay left, right, middle.
int button_index(MouseButton b) {
  switch (b) {
    case MouseButton::Left: return 0;
    case MouseButton::Right: return 1;
    case MouseButton::Middle: return 2;
  }
  return 0;
}

UINT client_message(PointerEvent::Kind kind, MouseButton b) {
  static constexpr UINT downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static constexpr UINT ups[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  if (kind == PointerEvent::Kind::Move) return WM_MOUSEMOVE;
  return kind == PointerEvent::Kind::ButtonDown ? downs[button_index(b)] : ups[button_index(b)];
}

}  // namespace

InputRouter& InputRouter::instance() {
  static InputRouter* router = new InputRouter;
  return *router;
}

void InputRouter::reset() {
  m_pos = {};
  // Clamped positions are never negative, so (-1, -1) matches none of them and the first move is
  // reported even at (0, 0).
  m_last_move = {-1, -1};
  std::fill(std::begin(m_keys), std::end(m_keys), false);
  std::fill(std::begin(m_buttons), std::end(m_buttons), false);
  m_click_window = nullptr;
  m_click_time = 0;
}

void InputRouter::note_pointer(int x, int y) {
  Rect s = tree().screen_bounds();
  // The right and bottom edges are exclusive: a screen 640 wide allows 0 to 639. The max() keeps
  // the upper bound from falling below the lower one on an empty screen, which std::clamp does not
  // allow.
  m_pos = {std::clamp(x, 0, std::max(s.right - 1, 0)), std::clamp(y, 0, std::max(s.bottom - 1, 0))};
}

void InputRouter::set_cursor_pos(int x, int y) {
  note_pointer(x, y);
  QueuedInput input;
  input.pointer = {m_pos.x, m_pos.y, PointerEvent::Kind::Move, MouseButton::Left};
  // Without this flag, setting the cursor to the position last reported would be dropped as no
  // movement.
  input.forced_move = true;
  MessageQueue::instance().post_input(input);
}

void InputRouter::note_key(int virtual_key, bool down) {
  // Codes outside 1 to 255 are ignored, which keeps the index within m_keys.
  if (virtual_key > 0 && virtual_key < 256) m_keys[virtual_key] = down;
}

// Mouse buttons come from m_buttons. The general Shift, Control and Alt codes count as down when
// either the general code or one of the sided codes is held, because a backend may report any of
// them.
bool InputRouter::key_down(int vk) const {
  if (vk == VK_LBUTTON) return m_buttons[0];
  if (vk == VK_RBUTTON) return m_buttons[1];
  if (vk == VK_MBUTTON) return m_buttons[2];
  if (vk == VK_SHIFT) return m_keys[VK_SHIFT] || m_keys[VK_LSHIFT] || m_keys[VK_RSHIFT];
  if (vk == VK_CONTROL) return m_keys[VK_CONTROL] || m_keys[VK_LCONTROL] || m_keys[VK_RCONTROL];
  if (vk == VK_MENU) return m_keys[VK_MENU] || m_keys[VK_LMENU] || m_keys[VK_RMENU];
  return vk > 0 && vk < 256 && m_keys[vk];
}

WPARAM InputRouter::button_state() const {
  WPARAM w = 0;
  if (m_buttons[0]) w |= MK_LBUTTON;
  if (m_buttons[1]) w |= MK_RBUTTON;
  if (m_buttons[2]) w |= MK_MBUTTON;
  if (key_down(VK_SHIFT)) w |= MK_SHIFT;
  if (key_down(VK_CONTROL)) w |= MK_CONTROL;
  return w;
}

LRESULT InputRouter::hit_test(HWND hwnd, Point pt) const {
  Window* w = tree().get(hwnd);
  if (!w) return HTNOWHERE;
  Rect outer = tree().screen_rect(*w);
  if (!outer.contains(pt.x, pt.y)) return HTNOWHERE;
  if (tree().screen_client(*w).contains(pt.x, pt.y)) return HTCLIENT;
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Testing for any of them would give
  // a plain bordered window a caption.
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    Insets in = w->insets();
    int frame = in.left;
    // The left inset serves as the frame width on the three sides around the bar. With a frame of
    // 3 and an outer left edge at 100, the bar starts at 103.
    Rect bar{outer.left + frame, outer.top + frame, outer.right - frame, outer.top + frame + CAPTION_HEIGHT};
    if (bar.contains(pt.x, pt.y)) {
      // The close box is the square at the right end of the bar, as wide as the bar is high.
      if (w->has_style(WS_SYSMENU) && pt.x >= bar.right - CAPTION_HEIGHT) return HTCLOSE;
      return HTCAPTION;
    }
  }
  return HTBORDER;
}

bool InputRouter::translate(const QueuedInput& input, MSG& out) {
  if (input.kind == QueuedInput::Kind::Pointer) return translate_pointer(input, out);
  return translate_key(input, out);
}

bool InputRouter::translate_pointer(const QueuedInput& input, MSG& out) {
  const PointerEvent& e = input.pointer;
  Point pt{e.x, e.y};
  std::uint64_t now = Clock::instance().now_ms();
  if (e.kind == PointerEvent::Kind::Move) {
    if (pt == m_last_move && !input.forced_move) return false;
    m_last_move = pt;
  } else {
    // Set before button_state() is read, so a press carries its own button flag and a release no
    // longer does. It also happens for input dropped further down, so the state stays true.
    m_buttons[button_index(e.button)] = e.kind == PointerEvent::Kind::ButtonDown;
  }
  UINT message = client_message(e.kind, e.button);
  out = MSG{nullptr, message, button_state(), 0, static_cast<DWORD>(now), {pt.x, pt.y}};

  Activation& act = Activation::instance();
  // Capture skips hit testing, activation, WM_SETCURSOR and double-click detection. The
  // coordinates are relative to the capture window's client area, even when the pointer is outside
  // it.
  if (HWND cap = act.capture()) {
    Window* w = tree().get(cap);
    if (!w) return false;
    Point o = tree().client_origin(*w);
    out.hwnd = cap;
    out.lParam = pack(pt.x - o.x, pt.y - o.y);
    return true;
  }

  HWND target = tree().window_from_point(pt);
  Window* w = tree().get(target);
  if (!w) return false;
  Window* top = tree().top_level_of(*w);
  if (top->has_style(WS_DISABLED)) {
    CursorTable::instance().set_current(CursorTable::instance().arrow());
    return false;
  }
  LRESULT hit = hit_test(target, pt);
  // Copied now because the handlers called below may destroy the window `top` points to.
  HWND top_handle = top->handle;

  if (e.kind == PointerEvent::Kind::ButtonDown && act.active() != top_handle) {
    LRESULT answer = Dispatcher::send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top_handle),
                                      MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
    // The answer decides two things separately: whether to activate, and whether to swallow the
    // press. MA_NOACTIVATE does neither, so the press is delivered to a window that stays
    // inactive.
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) act.activate(top_handle, WA_CLICKACTIVE);
    if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return false;
    if (!tree().get(target)) return false;
  }
  Dispatcher::send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                   MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
  if (!(w = tree().get(target))) return false;

  // Capture taken while the cursor was set applies to this very message.
  if (HWND cap = act.capture(); cap && cap != target) {
    Window* cw = tree().get(cap);
    if (!cw) return false;
    Point o = tree().client_origin(*cw);
    out.hwnd = cap;
    out.lParam = pack(pt.x - o.x, pt.y - o.y);
    return true;
  }

  out.hwnd = target;
  if (hit != HTCLIENT) {
    // Client and non-client mouse messages have the same order, so the offset carries over:
    // WM_LBUTTONDOWN 0x201 - 0x200 + 0xA0 gives 0xA1, WM_NCLBUTTONDOWN. These messages carry the
    // hit code and screen coordinates.
    out.message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    out.wParam = static_cast<WPARAM>(hit);
    out.lParam = pack(pt.x, pt.y);
    // Right and middle buttons on the frame produce no message.
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP;
  }
  Point o = tree().client_origin(*w);
  out.lParam = pack(pt.x - o.x, pt.y - o.y);
  if (message == WM_LBUTTONDOWN) {
    // With the limits of 500 ms and 4 pixels, a press 499 ms later and 2 pixels away still counts,
    // while one at 500 ms or 3 pixels away starts a new click.
    bool double_click = (w->window_class().style & CS_DBLCLKS) && m_click_window == target &&
                        now - m_click_time < DOUBLE_CLICK_MS &&
                        std::abs(pt.x - m_click_pos.x) <= DOUBLE_CLICK_SIZE / 2 &&
                        std::abs(pt.y - m_click_pos.y) <= DOUBLE_CLICK_SIZE / 2;
    if (double_click) {
      out.message = WM_LBUTTONDBLCLK;
      // A third press starts over: it is an ordinary press.
      m_click_window = nullptr;
    } else {
      m_click_window = target;
      m_click_time = now;
      m_click_pos = pt;
    }
  }
  return true;
}

bool InputRouter::translate_key(const QueuedInput& input, MSG& out) {
  // Key state is that of the message being taken, as GetKeyState reports it.
  if (input.kind == QueuedInput::Kind::Key) note_key(input.virtual_key, input.down);
  Activation& act = Activation::instance();
  HWND target = act.focus() ? act.focus() : act.active();
  Window* w = tree().get(target);
  // The key state was noted above, so a key released while the window is disabled does not stay
  // down.
  if (!w || tree().top_level_of(*w)->has_style(WS_DISABLED)) return false;
  std::uint64_t now = Clock::instance().now_ms();
  POINT pt{m_pos.x, m_pos.y};
  bool alt = key_down(VK_MENU);
  if (input.kind == QueuedInput::Kind::Char) {
    out = MSG{target, alt ? WM_SYSCHAR : WM_CHAR, input.character, 1, static_cast<DWORD>(now), pt};
    return true;
  }
  UINT message;
  LPARAM data = 1;
  // Pressing Alt has already set the key state, so its own message gets the context bit. Releasing
  // the last Alt key has cleared it; the code comparison still makes that WM_SYSKEYUP, with the
  // bit clear.
  if (input.virtual_key == VK_MENU || input.virtual_key == VK_LMENU || input.virtual_key == VK_RMENU || alt) {
    message = input.down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    if (alt) data |= 1 << 29;  // the context code: Alt is held
  } else {
    message = input.down ? WM_KEYDOWN : WM_KEYUP;
  }
  // Bits 30 and 31 mark a release: the key was down before, and is now going up.
  if (!input.down) data |= static_cast<LPARAM>(3u << 30);
  out = MSG{target, message, static_cast<WPARAM>(input.virtual_key), data, static_cast<DWORD>(now), pt};
  return true;
}

}  // namespace plat::wm

namespace plat {

void post_pointer(const PointerEvent& event) {
  wm::InputRouter::instance().note_pointer(event.x, event.y);
  wm::QueuedInput input;
  input.pointer = event;
  // Reads back the clamped position, so the queued event and cursor_pos() agree.
  Point pos = wm::InputRouter::instance().cursor_pos();
  input.pointer.x = pos.x;
  input.pointer.y = pos.y;
  wm::MessageQueue::instance().post_input(input);
}

void post_key(int virtual_key, bool down) {
  wm::QueuedInput input;
  input.kind = wm::QueuedInput::Kind::Key;
  input.virtual_key = virtual_key;
  input.down = down;
  wm::MessageQueue::instance().post_input(input);
}

void post_char(unsigned char cp1252) {
  wm::QueuedInput input;
  input.kind = wm::QueuedInput::Kind::Char;
  input.character = cp1252;
  wm::MessageQueue::instance().post_input(input);
}

void post_quit() {
  // The desktop's close request reaches the program as a close of its main window.
  wm::WindowTree& tree = wm::WindowTree::instance();
  // Starts from the active window, or the first top-level one, and climbs the owners below, so a
  // close request made while an owned dialog is active reaches the window that owns it.
  wm::Window* w = tree.get(wm::Activation::instance().active());
  if (!w && !tree.top_levels().empty()) w = tree.get(tree.top_levels().front());
  while (w && tree.get(w->owner)) w = tree.get(w->owner);
  // With no window left to close, the quit message ends the program's loop instead.
  if (w) wm::MessageQueue::instance().post(w->handle, WM_CLOSE, 0, 0);
  else wm::MessageQueue::instance().post_quit(0);
}

}  // namespace plat
