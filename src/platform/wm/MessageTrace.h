#pragma once
// A record of every message delivered to a window procedure or a timer callback, for tests: which
// window, the message and its parameters, whether it came from the queue (dispatched) or was sent,
// and the nesting depth (0 = dispatched by the program's loop or sent from outside any handler).
// Off until a test turns it on (HeadlessBackend::install does), so a long run does not keep every
// message it ever delivered.

#include <cstdint>
#include <vector>

#include "win32/user.h"

namespace plat::wm {

struct TraceEntry {
  HWND hwnd;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  int depth;
  bool posted;         // taken from the queue and dispatched
  TIMERPROC callback;  // a thread timer's callback, else null
  std::uint64_t time_ms;
};

class MessageTrace {
 public:
  static MessageTrace& instance();

  void record(const TraceEntry& entry) {
    if (m_enabled) m_entries.push_back(entry);
  }
  const std::vector<TraceEntry>& entries() const { return m_entries; }
  void clear() { m_entries.clear(); }
  void set_enabled(bool enabled) { m_enabled = enabled; }

 private:
  MessageTrace() = default;
  std::vector<TraceEntry> m_entries;
  bool m_enabled = false;
};

}  // namespace plat::wm
