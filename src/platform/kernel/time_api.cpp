// Time: the tick count, the system and local time of day, and sleeping, from the run's clock.

#include <time.h>

#include <cerrno>
#include <ctime>

#include "base/Clock.h"
#include "win32/kernel.h"

namespace {

SYSTEMTIME system_time_of(const std::tm& tm, int milliseconds) {
  return SYSTEMTIME{static_cast<WORD>(tm.tm_year + 1900), static_cast<WORD>(tm.tm_mon + 1),
                    static_cast<WORD>(tm.tm_wday),        static_cast<WORD>(tm.tm_mday),
                    static_cast<WORD>(tm.tm_hour),        static_cast<WORD>(tm.tm_min),
                    static_cast<WORD>(tm.tm_sec),         static_cast<WORD>(milliseconds)};
}

// The clock's wall time, as UTC or as the local time of day.
SYSTEMTIME wall_time(bool local) {
  std::int64_t ms = plat::Clock::instance().unix_ms();
  std::int64_t seconds = ms / 1000;
  int milliseconds = static_cast<int>(ms % 1000);
  if (milliseconds < 0) {
    milliseconds += 1000;
    --seconds;
  }
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (local) {
    localtime_r(&t, &tm);
  } else {
    gmtime_r(&t, &tm);
  }
  return system_time_of(tm, milliseconds);
}

}  // namespace

DWORD GetTickCount() { return static_cast<DWORD>(plat::Clock::instance().now_ms()); }

void GetSystemTime(LPSYSTEMTIME time) {
  if (time) *time = wall_time(false);
}

// A virtual clock has no time zone: its local time is UTC, so a headless run is the same everywhere.
void GetLocalTime(LPSYSTEMTIME time) {
  if (time) *time = wall_time(!plat::Clock::instance().is_virtual());
}

void Sleep(DWORD ms) {
  plat::Clock& clock = plat::Clock::instance();
  if (clock.is_virtual()) {
    clock.advance(ms);
    return;
  }
  timespec delay{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000};
  while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
  }
}
