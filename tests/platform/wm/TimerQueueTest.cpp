// Timers in virtual time, and the queue's priorities.

#include "WmFixture.h"

namespace wmtest {
namespace {

// Checks when timers fire and in which order the queue hands out messages, with the clock moved by
// hand. The backend's advance delivers ticks as they fall due, while Clock::advance only moves the
// time, so a test can make a timer due and then see what the queue does with it.
class TimerQueueTest : public WmTest {};

// Timer callbacks are plain functions and cannot capture a test's locals, so the times are kept
// here; the test clears them first.
std::vector<std::uint64_t>& callback_times() {
  static std::vector<std::uint64_t> t;
  return t;
}
void CALLBACK record_tick(HWND, UINT, UINT_PTR, DWORD) { callback_times().push_back(plat::Clock::instance().now_ms()); }
UINT_PTR g_one_shot = 0;
// Fires once, because it kills its own timer by the id it receives. A thread timer has no window,
// hence the null handle.
void CALLBACK one_shot(HWND, UINT, UINT_PTR id, DWORD) {
  callback_times().push_back(plat::Clock::instance().now_ms());
  KillTimer(nullptr, id);
}

TEST_F(TimerQueueTest, TicksComeInOrderAsVirtualTimePasses) {
  HWND w = popup(0, 0, 10, 10);
  std::vector<std::pair<WPARAM, std::uint64_t>> ticks;
  hook() = [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT&) {
    if (m == WM_TIMER) ticks.push_back({wp, plat::Clock::instance().now_ms() - plat::Clock::VIRTUAL_START_TICK});
    return false;
  };
  SetTimer(w, 1, 120, nullptr);
  SetTimer(w, 2, 75, nullptr);
  hb->advance(250);
  // Period 75 falls due at 75, 150 and 225, period 120 at 120 and 240; the next ones, 300 and 360,
  // lie past 250.
  std::vector<std::pair<WPARAM, std::uint64_t>> want{{2, 75}, {1, 120}, {2, 150}, {2, 225}, {1, 240}};
  EXPECT_EQ(ticks, want);
}

TEST_F(TimerQueueTest, ABlockedProgramGetsOneTickNotOnePerPeriod) {
  HWND w = popup(0, 0, 10, 10);
  int ticks = 0;
  hook() = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
    ticks += m == WM_TIMER;
    return false;
  };
  SetTimer(w, 1, 1000, nullptr);
  plat::Clock::instance().advance(3500);  // nothing pumped meanwhile
  hb->run_until_idle();
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimerQueueTest, NoTickAfterKillAndTimersDieWithTheirWindow) {
  HWND w = popup(0, 0, 10, 10);
  int ticks = 0;
  hook() = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
    ticks += m == WM_TIMER;
    return false;
  };
  SetTimer(w, 1, 100, nullptr);
  plat::Clock::instance().advance(100);  // due, not yet taken
  // Killing a timer must also cancel a tick that is already due.
  KillTimer(w, 1);
  hb->run_until_idle();
  EXPECT_EQ(ticks, 0);
  SetTimer(w, 2, 100, nullptr);
  DestroyWindow(w);
  EXPECT_TRUE(hb->timers().empty());
}

TEST_F(TimerQueueTest, ThreadTimersReachTheirCallbacksThroughDispatch) {
  callback_times().clear();
  // Without a window the id passed in is ignored and the system picks one, so the returned value
  // must be kept.
  UINT_PTR clock_id = SetTimer(nullptr, 0, 1000, record_tick);
  g_one_shot = SetTimer(nullptr, 0, 45, one_shot);
  EXPECT_NE(clock_id, 0u);
  EXPECT_NE(g_one_shot, clock_id);
  hb->advance(2000);
  const std::uint64_t s = plat::Clock::VIRTUAL_START_TICK;
  EXPECT_EQ(callback_times(), (std::vector<std::uint64_t>{s + 45, s + 1000, s + 2000}));
  bool traced = false;
  for (const auto& e : hb->trace()) traced |= e.callback == record_tick && e.hwnd == nullptr;
  EXPECT_TRUE(traced);
}

TEST_F(TimerQueueTest, PostedAndInputBeforePaintBeforeTimer) {
  HWND w = popup(0, 0, 100, 100);
  hb->run_until_idle();
  SetTimer(w, 1, 10, nullptr);
  // The timer, the paint and the posted message become ready in the reverse of the order expected
  // below, so arrival order cannot explain the result.
  plat::Clock::instance().advance(10);
  InvalidateRect(w, nullptr, FALSE);
  PostMessage(w, WM_USER + 5, 0, 0);
  MSG a, b, c;
  ASSERT_TRUE(PeekMessage(&a, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&b, nullptr, 0, 0, PM_REMOVE));
  // WM_PAINT comes back for as long as the update region is not empty, so without this the third
  // call would fetch it again and not the timer.
  ValidateRect(w, nullptr);
  ASSERT_TRUE(PeekMessage(&c, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(a.message, WM_USER + 5);
  EXPECT_EQ(b.message, WM_PAINT);
  EXPECT_EQ(c.message, WM_TIMER);
}

TEST_F(TimerQueueTest, PostedMessagesForDestroyedWindowsAreDropped) {
  HWND w = popup(0, 0, 10, 10);
  PostMessage(w, WM_USER + 7, 0, 0);
  DestroyWindow(w);
  hb->clear_trace();
  hb->run_until_idle();
  EXPECT_TRUE(deliveries({w}, {WM_USER + 7}).empty());
}

TEST_F(TimerQueueTest, QuitWaitsForPostedMessagesAhead) {
  HWND w = popup(0, 0, 10, 10);
  PostMessage(w, WM_USER + 1, 0, 0);
  PostQuitMessage(7);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 1);
  // GetMessage answers FALSE for WM_QUIT but still fills in the message, with the exit code in
  // wParam.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace
}  // namespace wmtest
