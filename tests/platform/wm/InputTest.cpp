// Mouse routing, double clicks, characters, hit testing and the pointer position.

#include "WmFixture.h"

namespace wmtest {
namespace {

class InputTest : public WmTest {};

TEST_F(InputTest, KeysThatMakeNoCharacterGiveNoChar) {
  HWND w = popup(0, 0, 200, 200);
  hb->clear_trace();
  hb->key(VK_LEFT);
  hb->key(VK_F1);
  // The second argument is the character the key makes; the two keys above pass none and so give
  // no WM_CHAR.
  hb->key(VK_RETURN, 13);
  // text() delivers a character without any key-down or key-up around it.
  hb->text("\xE9");  // é in CP1252
  hb->run_until_idle();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const auto& e : hb->trace())
    if (e.hwnd == w && (e.message == WM_KEYDOWN || e.message == WM_KEYUP || e.message == WM_CHAR))
      got.push_back({e.message, e.wparam});
  // The Return character falls between the key-down and the key-up. The last value must be 0xE9
  // and not a sign-extended number, although a plain char may hold it as negative.
  std::vector<std::pair<UINT, WPARAM>> want{
      {WM_KEYDOWN, VK_LEFT},   {WM_KEYUP, VK_LEFT}, {WM_KEYDOWN, VK_F1}, {WM_KEYUP, VK_F1},
      {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 13},       {WM_KEYUP, VK_RETURN}, {WM_CHAR, 0xE9}};
  EXPECT_EQ(got, want);
}

TEST_F(InputTest, CharactersGoToTheFocusWindowWithItsChildStyle) {
  HWND top = popup(0, 0, 400, 400);
  HWND edit = child(top, 0, 0, 100, 20);
  SetFocus(edit);
  hb->clear_trace();
  hb->text("a");
  hb->run_until_idle();
  // An empty window list matches every window, so a size of 1 also shows that the parent got no
  // copy.
  auto chars = deliveries({}, {WM_CHAR});
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].hwnd, edit);
  EXPECT_TRUE(GetWindowLongPtr(edit, GWL_STYLE) & WS_CHILD);
}

// One row of the double-click table. The first click is at (50, 50); the row gives the second one
// and the message its press must produce.
struct ClickCase {
  const char* name;
  const char* cls;
  // Not used when other_window is set.
  int second_x;
  // Milliseconds on the virtual clock, so no real waiting. The limit is 500: a gap of 499 still
  // counts and 500 does not.
  std::uint64_t gap_ms;
  bool other_window;
  UINT second_press;
};

class DoubleClickTest : public InputTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClickTest, SecondPress) {
  const ClickCase& c = GetParam();
  HWND top = popup(0, 0, 400, 400, nullptr, WS_VISIBLE, c.cls);
  HWND left = child(top, 0, 0, 100, 100, 1, WS_VISIBLE, c.cls);
  HWND right = child(top, 100, 0, 100, 100, 2, WS_VISIBLE, c.cls);
  hb->click(50, 50);
  hb->run_until_idle();
  plat::Clock::instance().advance(c.gap_ms);
  hb->clear_trace();
  // `right` starts at 100, so screen x 150 is its client x 50. Both clicks then have the same
  // client position and differ only in the window.
  hb->click(c.other_window ? 150 : c.second_x, 50);
  hb->run_until_idle();
  auto got = deliveries({left, right}, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP});
  // The double click replaces the ordinary press and is not added to it, so two messages come in
  // either case.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, c.second_press);
  EXPECT_EQ(got[1].message, WM_LBUTTONUP);
}

// In the position rows, x 52 is 2 pixels from the first click and still pairs, while 53 is 3 away
// and does not. The plain_class row repeats the first one with a class that does not ask for
// double clicks. The names become part of the test names, so they may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClickTest,
    ::testing::Values(ClickCase{"dblclks_class", "TESTDBL", 50, 100, false, WM_LBUTTONDBLCLK},
                      ClickCase{"plain_class", "TESTWND", 50, 100, false, WM_LBUTTONDOWN},
                      ClickCase{"too_slow", "TESTDBL", 50, 500, false, WM_LBUTTONDOWN},
                      ClickCase{"just_in_time", "TESTDBL", 50, 499, false, WM_LBUTTONDBLCLK},
                      ClickCase{"moved_too_far", "TESTDBL", 53, 100, false, WM_LBUTTONDOWN},
                      ClickCase{"within_rectangle", "TESTDBL", 52, 100, false, WM_LBUTTONDBLCLK},
                      ClickCase{"other_window", "TESTDBL", 50, 100, true, WM_LBUTTONDOWN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, AThirdPressIsAnOrdinaryPress) {
  HWND top = popup(0, 0, 400, 400, nullptr, WS_VISIBLE, "TESTDBL");
  hb->click(50, 50);
  hb->click(50, 50);
  hb->click(50, 50);
  hb->run_until_idle();
  auto got = deliveries({top}, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(got[1].message, WM_LBUTTONDBLCLK);
  // The double click uses up the pair, so the third press starts a new one although its time and
  // place would match.
  EXPECT_EQ(got[2].message, WM_LBUTTONDOWN);
}

TEST_F(InputTest, CapturedCoordinatesOutsideTheWindowAreSigned) {
  HWND top = popup(0, 0, 800, 600);
  HWND view = child(top, 100, 100, 200, 200);
  SetCapture(view);
  LPARAM got = 0;
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM lp, LRESULT&) {
    if (h == view && m == WM_MOUSEMOVE) got = lp;
    return false;
  };
  hb->move(20, 30);
  hb->run_until_idle();
  // The view starts at (100, 100), so x is 20 - 100 = -80 and y is 30 - 100 = -70. Reading the low
  // word as unsigned would give 65456 for x.
  EXPECT_EQ(GET_X_LPARAM(got), -80);
  EXPECT_EQ(GET_Y_LPARAM(got), -70);
}

TEST_F(InputTest, MovesCoalesceAndUnchangedPositionsMakeNoMessage) {
  HWND top = popup(0, 0, 800, 600);
  // Sets a known pointer position first, so the moves after the clear are measured from it.
  hb->move(10, 10);
  hb->run_until_idle();
  hb->clear_trace();
  // Three moves wait together and come out as one message. The later move to the same (40, 40)
  // adds nothing.
  hb->move(20, 20);
  hb->move(30, 30);
  hb->move(40, 40);
  hb->run_until_idle();
  hb->move(40, 40);
  hb->run_until_idle();
  auto moves = deliveries({top}, {WM_MOUSEMOVE});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(hb->trace().back().hwnd, top);
  // SetCursorPos makes a move even where the pointer is.
  SetCursorPos(40, 40);
  hb->run_until_idle();
  // The trace was not cleared, so this is the earlier move plus the new one.
  EXPECT_EQ(deliveries({top}, {WM_MOUSEMOVE}).size(), 2u);
}

TEST_F(InputTest, CursorPositionIsClampedToTheScreen) {
  SetCursorPos(-5, 900);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 0);
  // The last row of a 600-high screen is 599.
  EXPECT_EQ(p.y, 599);
}

TEST_F(InputTest, WindowFromPointSeesCoveringWindowsAndOnlyTheParentsClientArea) {
  HWND back = popup(0, 0, 800, 600);
  HWND title = child(back, 0, 0, 800, 78);
  // The top row sticks out above the title and is cut off by it.
  HWND button = child(title, 10, -1, 30, 30);
  HWND hidden = child(back, 0, 100, 50, 50, 0, 0);
  HWND box = popup(0, 0, 300, 300, back);
  EXPECT_EQ(WindowFromPoint({20, 10}), box);  // the box covers the button: the control counts as left
  ShowWindow(box, SW_HIDE);
  EXPECT_EQ(WindowFromPoint({20, 10}), button);
  // The title ends at 78 and the hidden child covers this point, so the hit falls through to the
  // background.
  EXPECT_EQ(WindowFromPoint({20, 100}), back);  // hidden windows are skipped
  // The button covers x from 10 up to but not including 40, so 40 belongs to the title behind it.
  EXPECT_EQ(WindowFromPoint({40, 10}), title);  // right edge excluded
  EXPECT_EQ(WindowFromPoint({900, 10}), nullptr);
  (void)hidden;
}

TEST_F(InputTest, DisabledTopLevelWindowsGetNoMouseInput) {
  HWND back = popup(0, 0, 800, 600);
  HWND c = child(back, 0, 0, 100, 100);
  // The child stays enabled itself; the disabled top-level window above it is enough to block the
  // input.
  EnableWindow(back, FALSE);
  hb->clear_trace();
  hb->click(10, 10);
  hb->run_until_idle();
  EXPECT_TRUE(deliveries({back, c}, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE}).empty());
  EXPECT_EQ(WindowFromPoint({10, 10}), c);  // still found by hit testing
}

TEST_F(InputTest, NoSetCursorWhileTheCaptureIsHeld) {
  HWND top = popup(0, 0, 800, 600);
  hb->move(5, 5);
  hb->run_until_idle();
  // Shows that an ordinary move does ask for a cursor, so the empty list under capture means
  // something.
  EXPECT_FALSE(deliveries({top}, {WM_SETCURSOR}).empty());
  SetCapture(top);
  hb->clear_trace();
  hb->move(50, 50);
  hb->run_until_idle();
  EXPECT_TRUE(deliveries({top}, {WM_SETCURSOR}).empty());
  EXPECT_EQ(deliveries({top}, {WM_MOUSEMOVE}).size(), 1u);
}

TEST_F(InputTest, AltF4ClosesTheActiveWindow) {
  HWND back = popup(0, 0, 800, 600);
  plat::post_key(VK_MENU, true);
  // F4 has to go down while VK_MENU is still held. No hook is set, so default handling closes and
  // destroys the window.
  plat::post_key(VK_F4, true);
  plat::post_key(VK_F4, false);
  plat::post_key(VK_MENU, false);
  hb->run_until_idle();
  EXPECT_FALSE(IsWindow(back));
}

}  // namespace
}  // namespace wmtest
