// CZRCOMMAND / CZRBOXSCOMMAND: frames, the notification sequences with their sounds, capture loss.

#include "ControlFixture.h"

namespace controls_test {
namespace {

class CommandTest : public ControlTest {
 protected:
  // A 40 x 20 button at (100, 100) over a strip of `frames` frames.
  HWND Button(int frames = 3, const char* clase = "CZRCOMMAND") {
    HWND b = Create(clase, 100, 100);
    Send(b, ZR_SETDC, reinterpret_cast<LPARAM>(Strip(40, 20, frames)));
    Heard();
    return b;
  }
  std::uint32_t Shown() { return Pixel(120, 110); }
};

// The width is the strip's; the height is the strip's divided by 3, or by 4 with a disabled frame,
// rounded down: 62 / 3 gives 20 and 60 / 4 gives 15.
TEST_F(CommandTest, SizedToOneFrameOfTheStrip) {
  struct Case {
    int strip_height;
    bool disabled_frame;
    int height;
  } cases[] = {{60, false, 20}, {62, false, 20}, {60, true, 15}, {80, true, 20}};
  for (const Case& c : cases) {
    HWND b = Create("CZRCOMMAND", 10, 10);
    Send(b, ZRCOMMAND_SETCUADROINHAB, c.disabled_frame ? 1 : 0);
    Send(b, ZR_SETDC, reinterpret_cast<LPARAM>(Image(33, c.strip_height, [](int, int) { return 1; })));
    const RECT r = WindowRect(b);
    EXPECT_EQ(r.right - r.left, 33) << c.strip_height;
    EXPECT_EQ(r.bottom - r.top, c.height) << c.strip_height;
    EXPECT_EQ(Send(b, ZRCOMMAND_GETCUADROINHAB), c.disabled_frame ? 1 : 0);
    DestroyWindow(b);
  }
}

// The flag changes the divisor for the strip already set, so the height goes from 80 / 3 = 26 to
// 80 / 4 = 20 without a second ZR_SETDC.
TEST_F(CommandTest, DisabledFrameFlagResizesAtOnce) {
  HWND b = Button(4);
  EXPECT_EQ(WindowRect(b).bottom - WindowRect(b).top, 26);  // 80 / 3
  Send(b, ZRCOMMAND_SETCUADROINHAB, 1);
  EXPECT_EQ(WindowRect(b).bottom - WindowRect(b).top, 20);
  EXPECT_EQ(Shown(), FrameColor(1));  // rest, after the disabled frame
}

TEST_F(CommandTest, LeftoverRowsAreNeverShown) {
  HWND b = Create("CZRCOMMAND", 100, 100);
  // Three frames of 20 rows and two spare rows of colour 9 at the bottom.
  Send(b, ZR_SETDC, reinterpret_cast<LPARAM>(Image(40, 62, [](int, int y) { return y >= 60 ? 9 : y / 20 + 1; })));
  Move(120, 110);
  Press(120, 110);
  // The pressed frame is rows 40 to 59 of the strip. Checking all twenty screen rows, in the last
  // column (100 + 39), shows that neither a neighbouring frame nor colour 9 leaks in.
  for (int y = 100; y < 120; ++y) EXPECT_EQ(Pixel(139, y), FrameColor(2)) << y;
  EXPECT_EQ(Pixel(120, 120), 0xFFFFFFu);  // the parent below the button
}

// Each entry plays the hover sound before "in", also when the pointer comes back during a press.
// The release sends "up" first, then plays the click and sends 4. Held outside, this button shows
// its hover frame, where the check shows a rest look.
TEST_F(CommandTest, PressOutInRelease) {
  Button();
  EXPECT_EQ(Shown(), FrameColor(0));
  Move(120, 110);
  EXPECT_EQ(Heard(), (Words{"hover", "in"}));
  EXPECT_EQ(Shown(), FrameColor(1));
  Press(120, 110);
  EXPECT_EQ(Shown(), FrameColor(2));
  Move(300, 300);
  EXPECT_EQ(Shown(), FrameColor(1));  // held outside: hover
  Move(121, 111);
  EXPECT_EQ(Shown(), FrameColor(2));
  Release(121, 111);
  EXPECT_EQ(Heard(), (Words{"down", "out", "hover", "in", "up", "click", "4"}));
  EXPECT_EQ(Shown(), FrameColor(1));
  EXPECT_EQ(GetCapture(), nullptr);
}

// The rest frame comes back with the release itself, with no wait for the hover timer, and "up" is
// sent without a click sound or "4".
TEST_F(CommandTest, ReleaseOutsideIsNoClick) {
  Button();
  Move(120, 110);
  Press(120, 110);
  Move(300, 300);
  Release(300, 300);
  EXPECT_EQ(Heard(), (Words{"hover", "in", "down", "out", "up"}));
  EXPECT_EQ(Shown(), FrameColor(0));
}

TEST_F(CommandTest, BoxButtonIsTheSamePushButton) {
  Button(3, "CZRBOXSCOMMAND");
  Move(120, 110);
  Press(120, 110);
  Release(120, 110);
  EXPECT_EQ(Heard(), (Words{"hover", "in", "down", "up", "click", "4"}));
}

// The timer period is pinned from both sides: nothing is heard after 119 ms, and "out" comes at
// 120.
TEST_F(CommandTest, HoverTimerNoticesThePointerLeaving) {
  Button();
  Move(120, 110);
  Move(300, 300);  // the button sees no move outside it
  EXPECT_EQ(Heard(), (Words{"hover", "in"}));
  Advance(119);
  EXPECT_EQ(Heard(), Words{});
  Advance(1);
  EXPECT_EQ(Heard(), Words{"out"});
  EXPECT_EQ(Shown(), FrameColor(0));
  Advance(1000);
  EXPECT_EQ(Heard(), Words{});  // the timer is stopped
}

// The pointer does not move here. The new window spans 90 to 139 both ways and so covers (120,
// 110); the timer must look at which window is under the pointer, as a test against the button's
// rectangle alone would still say inside.
TEST_F(CommandTest, CoveredButtonCountsAsLeft) {
  Button();
  Move(120, 110);
  HWND tapa = Create("CZRCOMMAND", 90, 90);  // 50 x 50 and stripless
  SetWindowPos(tapa, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  hb().run_until_idle();
  Advance(120);
  EXPECT_EQ(Heard(), (Words{"hover", "in", "out"}));
  DestroyWindow(tapa);
}

// Losing the capture is handled like a release at the pointer's position, so the words are those
// of a normal click.
TEST_F(CommandTest, CaptureLostOverTheButtonIsAClick) {
  HWND b = Button();
  HWND otra = Create("CZRTXT", 400, 400);
  Move(120, 110);
  Press(120, 110);
  SetCapture(otra);
  hb().run_until_idle();
  EXPECT_EQ(Heard(), (Words{"hover", "in", "down", "up", "click", "4"}));
  EXPECT_EQ(GetCapture(), otra);  // the release does not take the capture back from its new owner
  EXPECT_EQ(Shown(), FrameColor(1));
  (void)b;
}

// Disabling during a press gives up the capture and sends neither "up" nor "out". The later
// release, move and timer time stay silent too.
TEST_F(CommandTest, DisabledShowsFrameZeroAndIgnoresTheMouse) {
  HWND b = Button(4);
  Send(b, ZRCOMMAND_SETCUADROINHAB, 1);
  Move(120, 110);
  Press(120, 110);
  Send(b, ZR_SETENABLED, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Send(b, ZR_GETENABLED), 0);
  EXPECT_EQ(Shown(), FrameColor(0));
  Release(120, 110);
  Move(121, 111);
  Advance(500);
  EXPECT_EQ(Heard(), (Words{"hover", "in", "down"}));
  Send(b, ZR_SETENABLED, 1);
  // The pointer is still over the button at (121, 111), but enabling starts from the rest frame,
  // which is frame 1 when there is a disabled frame.
  EXPECT_EQ(Shown(), FrameColor(1));  // rest
}

// A zero handle leaves the earlier strip in place: ZR_GETDC still answers it and its first frame
// stays on screen.
TEST_F(CommandTest, NullStripIsReportedAndNotUsed) {
  HIMAGE tira = Strip(40, 20, 3);
  HWND b = Create("CZRCOMMAND", 100, 100);
  Send(b, ZR_SETDC, reinterpret_cast<LPARAM>(tira));
  Send(b, ZR_SETDC, 0);
  EXPECT_EQ(Reports(), "manipulador invalido\r\n");
  EXPECT_EQ(Send(b, ZR_GETDC), reinterpret_cast<LRESULT>(tira));
  EXPECT_EQ(Shown(), FrameColor(0));
}

// With no strip there is no frame to show, so the button paints black, takes no capture on a press
// and sends nothing.
TEST_F(CommandTest, WithoutAStripBlackAndDeaf) {
  Create("CZRCOMMAND", 100, 100);
  hb().run_until_idle();
  EXPECT_EQ(Pixel(120, 110), 0u);
  Move(120, 110);
  Press(120, 110);
  Release(120, 110);
  EXPECT_EQ(Heard(), Words{});
  EXPECT_EQ(GetCapture(), nullptr);
}

// The parent destroys the button on "up", which comes before the click sound and code 4. The
// button has to notice that its window is gone and stop there, so neither follows.
TEST_F(CommandTest, ParentMayDestroyTheButtonOnItsClick) {
  HWND b = Button();
  on_notify = [](HWND control, WPARAM code) {
    if (code == ZR_MOUSEUP) DestroyWindow(control);
  };
  Move(120, 110);
  Press(120, 110);
  Release(120, 110);
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(Heard(), (Words{"hover", "in", "down", "up"}));
}

}  // namespace
}  // namespace controls_test
