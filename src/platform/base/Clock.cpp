/*
 * Serves one time source in two modes: a real one, measured as the steady clock's distance from a
 * stored start, and a virtual one, a plain counter. Wall time is derived from the tick count, so
 * in both modes the two advance together even if the system clock is set during the run.
 */
#include "base/Clock.h"

#include <chrono>

#include "base/RunConfig.h"
#include "base/Verify.h"

namespace plat {
namespace {
std::int64_t steady_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
std::int64_t system_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

Clock& Clock::instance() {
  static Clock clock;
  return clock;
}

Clock::Clock() { reset(run_config().backend == BackendKind::Headless); }

void Clock::reset(bool is_virtual) {
  m_virtual = is_virtual;
  m_virtual_ms = VIRTUAL_START_TICK;
  // A real clock also starts above zero, so no tick count of a run is 0.
  m_real_start_steady_ms = steady_ms() - static_cast<std::int64_t>(VIRTUAL_START_TICK);
  m_real_start_unix_ms = system_ms() - static_cast<std::int64_t>(VIRTUAL_START_TICK);
}

std::uint64_t Clock::now_ms() const {
  if (m_virtual) return m_virtual_ms;
  return static_cast<std::uint64_t>(steady_ms() - m_real_start_steady_ms);
}

std::int64_t Clock::unix_ms() const {
  if (m_virtual) return VIRTUAL_START_UNIX_MS + static_cast<std::int64_t>(m_virtual_ms - VIRTUAL_START_TICK);
  return m_real_start_unix_ms + static_cast<std::int64_t>(now_ms());
}

void Clock::advance(std::uint64_t ms) {
  PLAT_VERIFY(m_virtual);
  // Comparing with the room left, not with the sum, keeps a huge step from wrapping: at 10,000 a
  // step of 2^64 - 1 lands on VIRTUAL_END.
  m_virtual_ms = ms < VIRTUAL_END - m_virtual_ms ? m_virtual_ms + ms : VIRTUAL_END;
}

}  // namespace plat
