#pragma once
// The one message queue of the program's thread. Posted messages and raw input wait in one list,
// in the order they came; input becomes a message only when it is taken (hit testing, capture,
// activation and double clicks then see the state the program left). Taking follows the classic
// priorities: posted messages and input first, then the quit message once no posted message is
// ahead of it (whatever the filter), then WM_PAINT for a window with something to paint, then
// WM_TIMER for a timer that is due. Messages for windows destroyed meanwhile are dropped.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "win32/user.h"
#include "wm/Input.h"

namespace plat::wm {

struct QueuedInput {
  enum class Kind { Pointer, Key, Char } kind = Kind::Pointer;
  PointerEvent pointer{};
  int virtual_key = 0;
  bool down = false;
  unsigned char character = 0;
  bool forced_move = false;  // SetCursorPos: a move message even without a change of position
};

class MessageQueue {
 public:
  static MessageQueue& instance();

  void post(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void post_input(const QueuedInput& input);
  void post_quit(int exit_code);
  // Takes back every posted message not yet taken that `which` picks.
  void withdraw(const std::function<bool(const MSG&)>& which);

  // Non-blocking; `filter` null = every window.
  bool peek(MSG& out, HWND filter, UINT first, UINT last, bool remove);
  // Blocks (through the backend) until a message is taken.
  void get(MSG& out, HWND filter, UINT first, UINT last);
  // Waits for something new to arrive, as WaitMessage does.
  void wait();

  // Nothing to do now: no posted message or input, no quit, no paint, no timer or event source due.
  bool idle() const;
  // The earliest deadline of a timer or an event source (wm/EventSources.h), which ends a wait.
  std::optional<std::uint64_t> next_deadline() const;
  void clear();

 private:
  MessageQueue() = default;
  struct Item {
    bool is_input;
    MSG msg;
    QueuedInput input;
  };
  bool take(MSG& out, HWND filter, UINT first, UINT last, bool remove);

  std::deque<Item> m_items;
  std::optional<int> m_quit;
};

}  // namespace plat::wm
