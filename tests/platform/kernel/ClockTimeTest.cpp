/*
 * Checks that tick count, Sleep, system time and local time follow the virtual clock. The clock is
 * one shared instance, so the fixture resets it before and after each test to keep advances from
 * leaking.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "base/Clock.h"
#include "win32/kernel.h"

namespace {

class ClockTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::Clock::instance().reset(true); }
  void TearDown() override { plat::Clock::instance().reset(false); }
};

bool same(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDayOfWeek == b.wDayOfWeek && a.wDay == b.wDay &&
         a.wHour == b.wHour && a.wMinute == b.wMinute && a.wSecond == b.wSecond &&
         a.wMilliseconds == b.wMilliseconds;
}

TEST_F(ClockTimeTest, TickCountFollowsTheVirtualClock) {
  EXPECT_EQ(GetTickCount(), plat::Clock::VIRTUAL_START_TICK);
  plat::Clock::instance().advance(1234);
  EXPECT_EQ(GetTickCount(), plat::Clock::VIRTUAL_START_TICK + 1234);
  Sleep(500);  // no wait: virtual time moves instead
  EXPECT_EQ(GetTickCount(), plat::Clock::VIRTUAL_START_TICK + 1734);
}

TEST_F(ClockTimeTest, SystemTimeStartsAtTheVirtualInstant) {
  SYSTEMTIME start{};
  GetSystemTime(&start);
  // SYSTEMTIME puts the day of the week before the day, so 3, 1 reads as Wednesday the 1st, at
  // noon.
  EXPECT_TRUE(same(start, SYSTEMTIME{2020, 1, 3, 1, 12, 0, 0, 0}));  // a Wednesday
  // From noon on the 1st, 36 hours lead to midnight starting Friday the 3rd; 61,001 ms add one
  // minute, one second and one millisecond.
  plat::Clock::instance().advance(36ull * 3600 * 1000 + 61'001);
  SYSTEMTIME later{};
  GetSystemTime(&later);
  EXPECT_TRUE(same(later, SYSTEMTIME{2020, 1, 5, 3, 0, 1, 1, 1}));
}

TEST_F(ClockTimeTest, VirtualLocalTimeIsTheSameEverywhere) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  ::setenv("TZ", "EST5", 1);
  ::tzset();
  SYSTEMTIME utc{}, local{};
  GetSystemTime(&utc);
  GetLocalTime(&local);
  EXPECT_TRUE(same(utc, local));
  if (old) ::setenv("TZ", saved.c_str(), 1); else ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
