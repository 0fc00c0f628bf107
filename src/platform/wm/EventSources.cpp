/*
 * Keeps a list of sources it does not own and calls them in the order they were added. Each pass
 * walks a copy of the list and checks every entry against the live one, so a source removed during
 * the pass is skipped and one added waits for the next pass.
 */
#include "wm/EventSources.h"

#include <algorithm>

#include "base/Clock.h"

namespace plat::wm {

EventSources& EventSources::instance() {
  static EventSources* sources = new EventSources;
  return *sources;
}

void EventSources::add(EventSource* source) {
  // A source added twice has one entry and is serviced once.
  if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end()) m_sources.push_back(source);
}

void EventSources::remove(EventSource* source) { std::erase(m_sources, source); }

void EventSources::service_all() {
  if (m_sources.empty()) return;
  const std::uint64_t now = Clock::instance().now_ms();
  // A source may remove itself or another while it is serviced.
  for (EventSource* source : std::vector<EventSource*>(m_sources))
    if (std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end()) source->service(now);
}

void EventSources::window_painted(HWND hwnd) {
  for (EventSource* source : std::vector<EventSource*>(m_sources))
    if (std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end()) source->window_painted(hwnd);
}

// Empty when no source has a deadline, so sources alone put no limit on a wait.
std::optional<std::uint64_t> EventSources::next_deadline() const {
  std::optional<std::uint64_t> earliest;
  for (const EventSource* source : m_sources)
    if (auto due = source->next_deadline(); due && (!earliest || *due < *earliest)) earliest = due;
  return earliest;
}

}  // namespace plat::wm
