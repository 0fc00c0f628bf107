// CZRCHECK: looks, toggling, the radio style and the state messages.

#include "ControlFixture.h"

namespace controls_test {
namespace {

class CheckTest : public ControlTest {
 protected:
  enum { UP = 0, UP_HOVER = 1, DOWN = 2, DOWN_HOVER = 3 };
  // Heard() empties the log, so a test's words start with its own input.
  HWND Check(bool radio = false) {
    HWND c = Create("CZRCHECK", 100, 100);
    Send(c, ZR_SETDC, reinterpret_cast<LPARAM>(Strip(40, 20, 4)));
    Send(c, ZRCHECK_SETENABLEOPTION, radio ? 1 : 0);
    Heard();
    return c;
  }
  std::uint32_t Shown() { return Pixel(120, 110); }
  void Click() {
    Move(120, 110);
    Press(120, 110);
    Release(120, 110);
  }
};

// The first press already shows the look a release would give: DOWN while the value is still 0,
// then DOWN_HOVER once it is 1. The second click has no "hover" or "in", as the pointer stayed
// over the check.
TEST_F(CheckTest, ClickToggles) {
  HWND c = Check();
  EXPECT_EQ(WindowRect(c).bottom - WindowRect(c).top, 20);
  Move(120, 110);
  EXPECT_EQ(Shown(), FrameColor(UP_HOVER));
  Press(120, 110);
  EXPECT_EQ(Shown(), FrameColor(DOWN));  // the look it will take
  Release(120, 110);
  EXPECT_EQ(Heard(), (Words{"hover", "in", "down", "up", "click", "4"}));
  EXPECT_EQ(Send(c, ZRCHECK_GETESTADO), 1);
  EXPECT_EQ(Shown(), FrameColor(DOWN_HOVER));
  Press(120, 110);
  Release(120, 110);
  EXPECT_EQ(Heard(), (Words{"down", "up", "click", "4"}));
  EXPECT_EQ(Send(c, ZRCHECK_GETESTADO), 0);
  EXPECT_EQ(Shown(), FrameColor(UP_HOVER));
}

// Leaving while held goes back to UP because the value is still 0. A release outside gives "up"
// without the click sound or "4".
TEST_F(CheckTest, HeldOutsideShowsThePresentLook) {
  HWND c = Check();
  Move(120, 110);
  Press(120, 110);
  Move(300, 300);
  EXPECT_EQ(Shown(), FrameColor(UP));  // never a hover frame while held outside
  Move(120, 110);
  EXPECT_EQ(Shown(), FrameColor(DOWN));
  Move(300, 300);
  Release(300, 300);
  EXPECT_EQ(Heard(), (Words{"hover", "in", "down", "out", "hover", "in", "out", "up"}));
  EXPECT_EQ(Send(c, ZRCHECK_GETESTADO), 0);
  EXPECT_EQ(Shown(), FrameColor(UP));
}

// A click on a radio that is already 1 sends the mouse codes but no click sound and no "4".
TEST_F(CheckTest, CheckedRadioStaysChecked) {
  HWND c = Check(true);
  Send(c, ZRCHECK_SETESTADO, 1);
  EXPECT_EQ(Heard(), Words{});  // checking by message tells nobody
  EXPECT_EQ(Shown(), FrameColor(DOWN));
  Click();
  EXPECT_EQ(Heard(), (Words{"hover", "in", "down", "up"}));
  EXPECT_EQ(Send(c, ZRCHECK_GETESTADO), 1);
  EXPECT_EQ(Shown(), FrameColor(DOWN_HOVER));
}

TEST_F(CheckTest, UncheckingByMessage) {
  struct Case {
    bool radio;
    bool enabled;
    // Code 5 needs both the radio option and an enabled control. In the first case setting 1 is
    // silent, setting 0 sends "5" and repeating 0 adds nothing.
    Words heard;
  } cases[] = {{true, true, {"5"}}, {false, true, {}}, {true, false, {}}};
  for (const Case& k : cases) {
    HWND c = Check(k.radio);
    Send(c, ZR_SETENABLED, k.enabled ? 1 : 0);
    Send(c, ZRCHECK_SETESTADO, 1);
    Send(c, ZRCHECK_SETESTADO, 0);
    Send(c, ZRCHECK_SETESTADO, 0);  // unchanged: nothing
    EXPECT_EQ(Heard(), k.heard) << k.radio << k.enabled;
    EXPECT_EQ(Send(c, ZRCHECK_GETESTADO), 0);
    EXPECT_EQ(Send(c, ZRCHECK_GETENABLEOPTION), k.radio ? 1 : 0);
    DestroyWindow(c);
  }
}

// The message ends the press in progress: the later release neither sends "up" nor toggles the
// value back to 0.
TEST_F(CheckTest, StateMessageDropsAHeldCapture) {
  HWND c = Check();
  Move(120, 110);
  Press(120, 110);
  Send(c, ZRCHECK_SETESTADO, 1);
  EXPECT_EQ(GetCapture(), nullptr);
  Release(120, 110);
  EXPECT_EQ(Heard(), (Words{"hover", "in", "down"}));
  EXPECT_EQ(Send(c, ZRCHECK_GETESTADO), 1);
}

// With five frames, frame 0 is the disabled look and the others move up by one, so DOWN is frame
// 3.
TEST_F(CheckTest, EnablingShowsTheRestLookOfTheValue) {
  HWND c = Create("CZRCHECK", 100, 100);
  Send(c, ZRCHECK_SETCUADROINHAB, 1);
  Send(c, ZR_SETDC, reinterpret_cast<LPARAM>(Strip(40, 20, 5)));
  Send(c, ZRCHECK_SETESTADO, 1);
  EXPECT_EQ(Shown(), FrameColor(1 + DOWN));
  Send(c, ZR_SETENABLED, 0);
  EXPECT_EQ(Shown(), FrameColor(0));
  Click();
  EXPECT_EQ(Heard(), Words{});
  Send(c, ZR_SETENABLED, 1);
  // The pointer is still over the check after Click(), yet enabling gives the look without hover.
  EXPECT_EQ(Shown(), FrameColor(1 + DOWN));
}

// Unlike the push button, the check does not report a zero handle; it keeps a non-zero one and
// still toggles.
TEST_F(CheckTest, NullStripIsNotRead) {
  HWND c = Check();
  Send(c, ZR_SETDC, 0);
  EXPECT_EQ(Reports(), "");
  EXPECT_NE(Send(c, ZR_GETDC), 0);
  Click();
  EXPECT_EQ(Heard(), (Words{"hover", "in", "down", "up", "click", "4"}));
}

// The move to (300, 300) does not reach the check, so "out" waits for its 120 ms timer.
TEST_F(CheckTest, HoverTimerRestoresTheRestLook) {
  HWND c = Check();
  Send(c, ZRCHECK_SETESTADO, 1);
  Move(120, 110);
  EXPECT_EQ(Shown(), FrameColor(DOWN_HOVER));
  Move(300, 300);
  Advance(120);
  EXPECT_EQ(Heard(), (Words{"hover", "in", "out"}));
  EXPECT_EQ(Shown(), FrameColor(DOWN));
}

}  // namespace
}  // namespace controls_test
