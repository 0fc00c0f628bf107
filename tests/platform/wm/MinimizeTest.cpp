// Minimise and restore of the main window, and the screen metrics.

#include "WmFixture.h"

namespace wmtest {
namespace {

class MinimizeTest : public WmTest {};

TEST_F(MinimizeTest, RestoreOfAMaximisedWindowSaysMaximisedAndBringsBackOwnedWindows) {
  std::vector<WPARAM> sizes;
  HWND back = popup(0, 0, 100, 100, nullptr, WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE | WS_DLGFRAME);
  HWND box = popup(60, 78, 300, 300, back);
  // Hidden before the minimise, so the restore must bring back only the windows that the minimise
  // hid.
  HWND hidden_box = popup(70, 88, 300, 300, back, 0);
  // Set after the windows exist, so the WM_SIZE of their creation is not recorded.
  hook() = [&](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT&) {
    if (h == back && m == WM_SIZE) sizes.push_back(wp);
    return false;
  };
  ShowWindow(back, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(back));
  EXPECT_TRUE(hb->minimized());
  EXPECT_FALSE(IsWindowVisible(box));
  ShowWindow(back, SW_RESTORE);
  EXPECT_FALSE(IsIconic(back));
  EXPECT_EQ(sizes, (std::vector<WPARAM>{SIZE_MINIMIZED, SIZE_MAXIMIZED}));
  EXPECT_TRUE(IsWindowVisible(box));
  EXPECT_FALSE(IsWindowVisible(hidden_box));
  RECT r;
  GetClientRect(back, &r);
  // Full screen width, not the 100 the window was created with.
  EXPECT_EQ(r.right, 800);
}

TEST_F(MinimizeTest, APressOrAKeyOnTheMinimisedProgramRestoresItInsteadOfReachingIt) {
  HWND back = popup(0, 0, 800, 600, nullptr, WS_VISIBLE);
  int presses = 0, keys = 0;
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (h == back && m == WM_LBUTTONDOWN) ++presses;
    if (h == back && m == WM_KEYDOWN) ++keys;
    return false;
  };
  SetFocus(back);
  // The counters run over both rounds, so neither the waking press nor the waking key may reach
  // the window.
  for (bool by_key : {false, true}) {
    ShowWindow(back, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(back));
    if (by_key)
      hb->key(VK_LEFT);
    else
      hb->press(10, 10);
    hb->run_until_idle();
    EXPECT_FALSE(IsIconic(back)) << by_key;
    EXPECT_FALSE(hb->minimized()) << by_key;
  }
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(keys, 0);
  // The program is restored now, so this press goes through: only the waking input is swallowed.
  hb->press(10, 10);
  hb->run_until_idle();
  EXPECT_EQ(presses, 1);
}

TEST_F(MinimizeTest, MetricsFollowTheReportedScreen) {
  plat::HeadlessBackend::install({1024, 768}, 32);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 3);
  RECT r{0, 0, 500, 300};
  AdjustWindowRect(&r, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_DLGFRAME, FALSE);
  // The frame adds 3 pixels on each side: 500 + 6 = 506. Centred on 800 that leaves (800 - 506) /
  // 2 = 147 at the left.
  EXPECT_EQ(r.right - r.left, 506);
  EXPECT_EQ((800 - (r.right - r.left)) / 2, 147);
}

TEST_F(MinimizeTest, HeadlessAudioRecordsWhatWasPlayedInVirtualTime) {
  // The same values in reverse order, so a plain sum could not tell the two sounds apart.
  const std::int16_t hover[] = {1, 2, 3, 4}, click[] = {4, 3, 2, 1};
  plat::AudioOutput& audio = plat::backend().audio();
  // The arguments are 2 frames and 2 channels: 2 frames at 1000 a second last 2 ms.
  audio.play(hover, 2, 2, 1000);  // 2 ms of sound
  EXPECT_TRUE(audio.is_playing());
  plat::Clock::instance().advance(2);
  EXPECT_FALSE(audio.is_playing());
  audio.play(click, 2, 2, 1000);
  audio.stop();
  const auto& s = hb->sounds();
  // Two plays and one stop; the first sound running out by itself adds no event.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].kind, plat::SoundEvent::Kind::Play);
  EXPECT_NE(s[0].checksum, s[1].checksum);  // the two sounds are told apart
  EXPECT_EQ(s[1].time_ms, s[0].time_ms + 2);
  EXPECT_EQ(s[2].kind, plat::SoundEvent::Kind::Stop);
}

}  // namespace
}  // namespace wmtest
