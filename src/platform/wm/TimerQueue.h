#pragma once
// Window and thread timers on the layer's clock. A timer that comes due has one tick pending until
// the queue hands it out, however long the program was busy: a blocked program gets one tick, not
// one per period. The next tick is due one period after the delivery.

#include <cstdint>
#include <optional>
#include <vector>

#include "win32/user.h"

namespace plat::wm {

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT period_ms;
  TIMERPROC callback;
  std::uint64_t due_ms;
  std::uint64_t order;  // ties between timers due at the same instant go by creation
};

class TimerQueue {
 public:
  static TimerQueue& instance();

  // Returns the timer's id (a new one for a thread timer set with id 0), or 0.
  UINT_PTR set(HWND hwnd, UINT_PTR id, UINT period_ms, TIMERPROC callback);
  bool kill(HWND hwnd, UINT_PTR id);
  void kill_window(HWND hwnd);
  // Whether that timer exists and calls `callback`: a WM_TIMER reaches a callback only then.
  bool calls(HWND hwnd, UINT_PTR id, TIMERPROC callback) const;

  std::optional<std::uint64_t> next_due() const;
  // The earliest due timer whose window passes `accept`, as a WM_TIMER message; with `remove` the
  // tick is consumed and the timer rescheduled.
  template <typename Accept>
  bool take_due(std::uint64_t now, bool remove, MSG& out, Accept&& accept);

  const std::vector<Timer>& timers() const { return m_timers; }
  void clear() { m_timers.clear(); }

 private:
  TimerQueue() = default;
  Timer* find(HWND hwnd, UINT_PTR id);

  std::vector<Timer> m_timers;
  std::uint64_t m_order = 0;
  UINT_PTR m_next_thread_id = 0x7FFF0001;
};

template <typename Accept>
bool TimerQueue::take_due(std::uint64_t now, bool remove, MSG& out, Accept&& accept) {
  Timer* best = nullptr;
  for (Timer& t : m_timers) {
    if (t.due_ms > now || !accept(t.hwnd)) continue;
    if (!best || t.due_ms < best->due_ms || (t.due_ms == best->due_ms && t.order < best->order)) best = &t;
  }
  if (!best) return false;
  out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->callback),
            static_cast<DWORD>(now), {}};
  if (remove) best->due_ms = now + best->period_ms;
  return true;
}

}  // namespace plat::wm
