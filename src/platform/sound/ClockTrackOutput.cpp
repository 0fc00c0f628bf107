/*
 * Simulates playback by arithmetic on the clock: while playing, the position is the time since a
 * virtual start, and otherwise it is the held value. Pausing freezes the position, and resuming
 * moves the virtual start so that the position continues from there.
 */
#include "sound/ClockTrackOutput.h"

#include <algorithm>

#include "base/Clock.h"

namespace plat {
namespace {
std::int64_t now() { return static_cast<std::int64_t>(Clock::instance().now_ms()); }
}  // namespace

bool ClockTrackOutput::start(const std::string&, std::uint64_t offset_ms, std::uint64_t length_ms) {
  m_length = length_ms;
  // At clock 5000 with offset 2000 the virtual start is 3000, so the position reads 2000 at once.
  m_started_at = now() - static_cast<std::int64_t>(offset_ms);
  m_state = State::Playing;
  return true;
}

void ClockTrackOutput::pause() {
  if (m_state != State::Playing) return;
  m_held_at = position_ms();
  m_state = State::Paused;
}

void ClockTrackOutput::resume() {
  if (m_state != State::Paused) return;
  m_started_at = now() - static_cast<std::int64_t>(m_held_at);
  m_state = State::Playing;
}

void ClockTrackOutput::halt() {
  // Read before the state changes, since position_ms() computes only while playing.
  m_held_at = position_ms();
  m_state = State::Idle;
}

std::uint64_t ClockTrackOutput::position_ms() const {
  if (m_state != State::Playing) return m_held_at;
  return static_cast<std::uint64_t>(std::clamp<std::int64_t>(now() - m_started_at, 0, static_cast<std::int64_t>(m_length)));
}

bool ClockTrackOutput::ended() const { return m_state == State::Playing && position_ms() >= m_length; }

std::optional<std::uint64_t> ClockTrackOutput::end_deadline() const {
  if (m_state != State::Playing) return std::nullopt;
  return static_cast<std::uint64_t>(std::max<std::int64_t>(0, m_started_at + static_cast<std::int64_t>(m_length)));
}

}  // namespace plat
