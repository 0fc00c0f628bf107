// CZRANIM with the AnimarBoton driver: opening, closing, pressing, and the control's own rules.

#include "ControlFixture.h"

namespace controls_test {
namespace {

// Runs animated controls through simulated pointer moves and elapsed time, then compares the
// frame, tag, timer, screen pixels, notifications and error reports. Button() routes notifications
// to AnimarBoton, which turns pointer and timer events into frame changes. In these tests frame 0
// is closed, 8 is open and 9 is pressed; tag 0 goes with closed, 1 with closing and 2 with settled
// open. Heard() yields what arrived since its previous call, so the order of checks within a test
// matters.
class AnimTest : public ControlTest {
 protected:
  // A ten-frame animated button at (100, 100), frames 30 x 20, driven by AnimarBoton.
  HWND Button() {
    // Set before the control exists, so that no notification can arrive without its driver.
    on_notify = [](HWND control, WPARAM code) { AnimarBoton(control, code); };
    HWND a = Create("CZRANIM", 100, 100);
    Send(a, ZRANIM_SETFILAS, 1);
    Send(a, ZRANIM_SETCOLUMNAS, 10);
    Send(a, ZRANIM_SETCUADRO, 0);
    // Paints each 30-pixel frame in one palette index, frame number plus 1: x = 95 lies in frame 3
    // and gets index 4. A shown colour therefore identifies its frame.
    EXPECT_EQ(Send(a, ZR_SETDC, reinterpret_cast<LPARAM>(Image(300, 20, [](int x, int) { return x / 30 + 1; }))), 1);
    return a;
  }
  LRESULT Frame(HWND a) { return Send(a, ZRANIM_GETCUADRO); }
  LRESULT State(HWND a) { return Send(a, ZRANIM_GETTAG); }
  LRESULT Ticking(HWND a) { return Send(a, ZRANIM_GETTIMERENABLED); }
  // Samples the centre of the 30 x 20 control placed at (100, 100).
  std::uint32_t Shown() { return Pixel(115, 110); }
};

TEST_F(AnimTest, SizedToOneFrame) {
  HWND a = Button();
  const RECT r = WindowRect(a);
  EXPECT_EQ(r.right - r.left, 30);
  EXPECT_EQ(r.bottom - r.top, 20);
  EXPECT_EQ(Shown(), FrameColor(0));
  // The control covers x from 100 to 129, so 131 must still show the white behind it.
  EXPECT_EQ(Pixel(131, 110), 0xFFFFFFu);
}

TEST_F(AnimTest, OpensWhileThePointerStaysOver) {
  HWND a = Button();
  Move(115, 110);
  EXPECT_EQ(Heard(), (Words{"in", "hover"}));
  // One frame every 75 ms, ending at 8 because frame 9 is kept for the pressed look.
  for (int k = 1; k <= 8; ++k) {
    Advance(75);
    EXPECT_EQ(Frame(a), k);
    EXPECT_EQ(Shown(), FrameColor(k));
  }
  EXPECT_EQ(Ticking(a), 1);
  // The ninth tick moves nothing: it finds the button open, stops the timer and sets the tag. That
  // makes nine "5" notifications for eight frame changes, and the extra second below must add
  // none.
  Advance(75);
  EXPECT_EQ(Ticking(a), 0);
  EXPECT_EQ(State(a), 2);
  EXPECT_EQ(Frame(a), 8);
  Advance(1000);
  EXPECT_EQ(Heard(), Words(9, "5"));
}

TEST_F(AnimTest, LeavingHalfWayClosesFromTheFrameReached) {
  HWND a = Button();
  Move(115, 110);
  // Four steps of 75 ms, so the pointer leaves at frame 4.
  Advance(300);
  ASSERT_EQ(Frame(a), 4);
  Move(400, 400);
  Advance(60);  // the hover timer's third tick finds the pointer gone
  EXPECT_EQ(State(a), 1);
  EXPECT_EQ(Frame(a), 4);
  Advance(75);
  EXPECT_EQ(Frame(a), 3);
  // Ample time for the three steps left from frame 3; the animation must stop at 0 and switch its
  // timer off.
  Advance(1000);
  EXPECT_EQ(Frame(a), 0);
  EXPECT_EQ(State(a), 0);
  EXPECT_EQ(Ticking(a), 0);
  EXPECT_EQ(Shown(), FrameColor(0));
}

TEST_F(AnimTest, PressOutInRelease) {
  HWND a = Button();
  std::vector<LRESULT> frames;
  Move(115, 110);
  Press(115, 110);
  frames.push_back(Frame(a));
  Move(400, 400);
  frames.push_back(Frame(a));
  Move(116, 111);
  frames.push_back(Frame(a));
  Release(116, 111);
  frames.push_back(Frame(a));
  // Pressed, dragged out with the button still held, dragged back in, released: the pressed look
  // follows the pointer, and only the release over the control gives a click.
  EXPECT_EQ(frames, (std::vector<LRESULT>{9, 8, 9, 8}));
  EXPECT_EQ(State(a), 2);
  EXPECT_EQ(Heard(), (Words{"in", "hover", "down", "out", "in", "up", "4", "click"}));
  EXPECT_EQ(Shown(), FrameColor(8));
}

TEST_F(AnimTest, CaptureLossOverTheControlIsAClick) {
  HWND a = Button();
  HWND otra = Create("CZRTXT", 400, 400);
  Move(115, 110);
  Press(115, 110);
  // Another window takes the mouse while the button is down. The control handles this like a
  // release with the pointer over it, and must not take the capture back.
  SetCapture(otra);
  hb().run_until_idle();
  EXPECT_EQ(Heard(), (Words{"in", "hover", "down", "up", "4", "click"}));
  EXPECT_EQ(GetCapture(), otra);
  EXPECT_EQ(Frame(a), 8);
}

TEST_F(AnimTest, ReleaseWithoutPressIsNoClick) {
  HWND a = Button();
  Move(115, 110);
  // Sends only the release. "up" is heard, but neither "4" nor "click"; no time passes, so frame 8
  // is reached in one jump and not by animation.
  hb().release(115, 110);
  hb().run_until_idle();
  EXPECT_EQ(Heard(), (Words{"in", "hover", "up"}));
  EXPECT_EQ(Frame(a), 8);  // settled open: the pointer is over it
  EXPECT_EQ(State(a), 2);
}

TEST_F(AnimTest, LayoutChangesStopARunningAnimation) {
  HWND a = Button();
  Move(115, 110);
  ASSERT_EQ(Ticking(a), 1);
  ASSERT_EQ(Send(a, ZRANIM_GETMOUSEINSIDE), 1);
  // Even setting the same column count resets the run: the timer stops and the control forgets
  // that the pointer is inside.
  Send(a, ZRANIM_SETCOLUMNAS, 10);
  EXPECT_EQ(Ticking(a), 0);
  EXPECT_EQ(Send(a, ZRANIM_GETMOUSEINSIDE), 0);
  Advance(500);
  EXPECT_EQ(Heard(), (Words{"in", "hover"}));
}

TEST_F(AnimTest, WithoutAStripNothingRuns) {
  HWND a = Create("CZRANIM", 100, 100);
  // The message returns 1 although the timer stays off, so the real state has to be read back.
  EXPECT_EQ(Send(a, ZRANIM_SETTIMERENABLED, 1), 1);
  EXPECT_EQ(Ticking(a), 0);
  // A null strip is refused with 0 and leaves two reports, one from the control and one from its
  // projector.
  EXPECT_EQ(Send(a, ZR_SETDC, 0), 0);
  EXPECT_EQ(Reports(), "hdc enviado es invalido\r\nProyector::DeclararTiraExterna: HdcExterno NULO\r\n");
  Move(115, 110);
  Advance(500);
  EXPECT_EQ(Heard(), Words{});
  EXPECT_EQ(Pixel(115, 110), 0u);
}

TEST_F(AnimTest, BadValuesAreReported) {
  HWND a = Button();
  Send(a, ZRANIM_SETCUADRO, 3);
  // With ten frames the valid range is 0 to 9, so 10 and -1 each add one report and change
  // nothing.
  Send(a, ZRANIM_SETCUADRO, 10);
  Send(a, ZRANIM_SETCUADRO, -1);
  EXPECT_EQ(Frame(a), 3);  // an out-of-range frame is not taken
  EXPECT_EQ(Shown(), FrameColor(3));
  // Too low a value is reported but still stored, unlike the frame and row numbers, which keep
  // their old value.
  Send(a, ZRANIM_SETTIMERINTERVAL, 44);
  EXPECT_EQ(Send(a, ZRANIM_GETTIMERINTERVAL), 44);
  Send(a, ZRANIM_SETFILAS, 0);
  EXPECT_EQ(Send(a, ZRANIM_GETFILAS), 1);
  EXPECT_EQ(Reports(),
            "Numero de Cuadro enviado al Animation es invalido\r\n"
            "Numero de Cuadro enviado al Animation es invalido\r\n"
            "tiempo para el intervalo del timer demasiado bajo\r\n"
            "numero de filas invalido\r\nProyector:CambiarNumFil: numero de filas invalido\r\n");
}

TEST_F(AnimTest, FrameLeftOutsideTheStripIsNotDrawn) {
  HWND a = Button();
  Send(a, ZRANIM_SETCUADRO, 9);
  // The 300-pixel strip now splits into five frames of 60, so the control grows while its frame
  // number is left alone. Nothing is drawn and nothing is reported.
  Send(a, ZRANIM_SETCOLUMNAS, 5);  // frames 0..4 now; frame 9 stays
  EXPECT_EQ(Frame(a), 9);
  EXPECT_EQ(WindowRect(a).right - WindowRect(a).left, 60);
  EXPECT_EQ(Shown(), 0u);
  EXPECT_EQ(Reports(), "");
}

TEST_F(AnimTest, TransparentModeComposesOverTheBackground) {
  HWND a = Create("CZRANIM", 100, 100);
  Send(a, ZRANIM_SETCOLUMNAS, 2);
  // In this mode the lower half of the strip holds the masks, so a strip 20 high gives frames 10
  // high.
  Send(a, ZRANIM_SETTIRACOMPLETA, 1);
  // Two 20 x 10 frames, each with its mask below: the figure (colour 5 + frame) fills the left half.
  HIMAGE tira = Image(40, 20, [](int x, int y) {
    // x % 20 is the position within a frame. The mask is 0 over the figure and 255 where the
    // background should show through.
    const bool figura = x % 20 < 10;
    if (y >= 10) return figura ? 0 : 255;
    return figura ? 5 + x / 20 : 0;
  });
  Send(a, ZR_SETDC, reinterpret_cast<LPARAM>(tira));
  EXPECT_EQ(Pixel(105, 105), 0u);  // no background yet: not ready
  EXPECT_EQ(Send(a, ZRANIM_SETDCFONDO, reinterpret_cast<LPARAM>(Image(20, 10, [](int, int) { return 7; }))), 1);
  // Position 5 in the frame lies on the figure and shows colour 5; position 15 is masked out and
  // shows the background's 7. After the switch to frame 1 only the figure changes, to 5 + 20 / 20
  // = 6.
  EXPECT_EQ(Pixel(105, 105), Color(5));
  EXPECT_EQ(Pixel(115, 105), Color(7));
  Send(a, ZRANIM_SETCUADRO, 1);
  EXPECT_EQ(Pixel(105, 105), Color(6));
  EXPECT_EQ(Pixel(115, 105), Color(7));
  EXPECT_EQ(Send(a, ZRANIM_SETDCFONDO, reinterpret_cast<LPARAM>(Image(21, 10, [](int, int) { return 7; }))), 1);
  EXPECT_EQ(Pixel(105, 105), 0u);  // a background of another size leaves it not ready
  EXPECT_EQ(Reports(), "");
}

}  // namespace
}  // namespace controls_test
