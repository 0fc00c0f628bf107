#pragma once
// Work for the interface thread besides input and timers: media devices that act at deadlines on
// the layer's clock (the end of a silent CD track), a library thread's news (the sound output
// reporting the end of a track), a system mixer's descriptors. Every wake of the queue services
// every source before it takes a message, and a wait ends at the earliest deadline of a source as
// it does at a timer's. A source only records and posts; it never calls a window procedure. A
// source that draws into a window (a clip's frame) draws again once that window has painted, since
// the paint's erase went over its picture.

#include <cstdint>
#include <optional>
#include <vector>

#include "win32/types.h"

namespace plat::wm {

class EventSource {
 public:
  virtual ~EventSource() = default;
  // When the source next has work on the layer's clock, if it knows.
  virtual std::optional<std::uint64_t> next_deadline() const = 0;
  // Does whatever is due at `now_ms` (may be early or late; a source checks for itself).
  virtual void service(std::uint64_t now_ms) = 0;
  virtual void window_painted(HWND hwnd) { (void)hwnd; }
};

class EventSources {
 public:
  static EventSources& instance();

  // The source stays registered until removed; it must outlive its registration.
  void add(EventSource* source);
  void remove(EventSource* source);

  void service_all();
  void window_painted(HWND hwnd);
  std::optional<std::uint64_t> next_deadline() const;

 private:
  EventSources() = default;
  std::vector<EventSource*> m_sources;
};

}  // namespace plat::wm
