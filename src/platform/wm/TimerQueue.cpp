/*
 * Keeps a flat list of timers, each identified by window and id together, with an absolute due
 * time from the clock. Setting, killing and searching scan the list, and delivery goes by due
 * time, not by list position.
 */
#include "wm/TimerQueue.h"

#include <algorithm>

#include "base/Clock.h"

namespace plat::wm {
namespace {
// Shorter periods are raised to this, as the classic timer does.
constexpr UINT MINIMUM_PERIOD_MS = 10;
}  // namespace

TimerQueue& TimerQueue::instance() {
  static TimerQueue* queue = new TimerQueue;
  return *queue;
}

Timer* TimerQueue::find(HWND hwnd, UINT_PTR id) {
  for (Timer& t : m_timers) {
    if (t.hwnd == hwnd && t.id == id) return &t;
  }
  return nullptr;
}

// Setting a timer that exists restarts it in place and keeps its creation order. A period of 0
// becomes 10 ms, so at time 1000 the timer is due at 1010.
UINT_PTR TimerQueue::set(HWND hwnd, UINT_PTR id, UINT period_ms, TIMERPROC callback) {
  period_ms = std::max(period_ms, MINIMUM_PERIOD_MS);
  std::uint64_t due = Clock::instance().now_ms() + period_ms;
  // Ids are generated just for timers with neither window nor id.
  if (!hwnd && id == 0) id = m_next_thread_id++;
  if (Timer* existing = find(hwnd, id)) {
    existing->period_ms = period_ms;
    existing->callback = callback;
    existing->due_ms = due;
    return id;
  }
  m_timers.push_back({hwnd, id, period_ms, callback, due, m_order++});
  return id;
}

bool TimerQueue::kill(HWND hwnd, UINT_PTR id) {
  return std::erase_if(m_timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }) > 0;
}

void TimerQueue::kill_window(HWND hwnd) {
  std::erase_if(m_timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

bool TimerQueue::calls(HWND hwnd, UINT_PTR id, TIMERPROC callback) const {
  return std::any_of(m_timers.begin(), m_timers.end(),
                     [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.callback == callback; });
}

// Empty when there are no timers; an overdue timer gives a time already past.
std::optional<std::uint64_t> TimerQueue::next_due() const {
  std::optional<std::uint64_t> best;
  for (const Timer& t : m_timers) {
    if (!best || t.due_ms < *best) best = t.due_ms;
  }
  return best;
}

}  // namespace plat::wm
