#pragma once
// The layer's one clock. Timers, GetTickCount, the time of day, double-click timing, video and music
// all read it. Real time in interactive runs; virtual time in headless runs, which starts at a fixed
// instant and moves only when a test or script advances it, so a headless run is repeatable.

#include <cstdint>

namespace plat {

class Clock {
 public:
  // The process clock: virtual when the run is headless, real otherwise.
  static Clock& instance();

  // Milliseconds since the clock's start (GetTickCount's value).
  std::uint64_t now_ms() const;
  // Wall time in milliseconds since 1970-01-01 UTC at now_ms().
  std::int64_t unix_ms() const;

  bool is_virtual() const { return m_virtual; }
  // Virtual clock only: moves time forward, stopping at VIRTUAL_END rather than wrapping round.
  void advance(std::uint64_t ms);
  // Switches mode and restarts the clock (tests).
  void reset(bool is_virtual);

  // Where a virtual clock starts: tick count and wall time.
  static constexpr std::uint64_t VIRTUAL_START_TICK = 10'000;
  static constexpr std::int64_t VIRTUAL_START_UNIX_MS = 1'577'880'000'000;  // 2020-01-01 12:00:00 UTC
  // Where it ends: far enough that no wait of a run reaches it, near enough that a timer's due time
  // (now + a 32-bit period) and the wall time stay within their 64-bit ranges.
  static constexpr std::uint64_t VIRTUAL_END = std::uint64_t{1} << 62;

 private:
  Clock();

  bool m_virtual = false;
  std::uint64_t m_virtual_ms = VIRTUAL_START_TICK;
  std::int64_t m_real_start_steady_ms = 0;
  std::int64_t m_real_start_unix_ms = 0;
};

}  // namespace plat
