// CZRSLIDE: geometry, the drag with its rounding, the value rules, and the not-ready state.

#include "ControlFixture.h"

namespace controls_test {
namespace {

constexpr int FONDO = 3;
constexpr int KNOB = 9;

class SlideTest : public ControlTest {
 protected:
  // A slot from `start` to `end` over a 300 x 300 background of colour FONDO, with a 20 x 10 knob of
  // colour KNOB, set up as the music window does; the parent moves the knob on every change.
  HWND Slide(POINT start, POINT end, int max = 99) {
    on_notify = [](HWND control, WPARAM code) {
      if (code == ZRSLIDE_CHANGE) SendMessage(control, ZRSLIDE_SETCUADRO, 0, 0);
    };
    HWND s = Create("CZRSLIDE", 0, 0);
    EXPECT_EQ(Send(s, ZRSLIDE_SETDCFONDO, reinterpret_cast<LPARAM>(Image(300, 300, [](int, int) { return FONDO; }))), 1);
    EXPECT_EQ(Send(s, ZR_SETDC, reinterpret_cast<LPARAM>(Image(20, 20, [](int, int y) { return y < 10 ? KNOB : 0; }))), 1);
    Send(s, ZRSLIDE_SETFILAS, 1);
    Send(s, ZRSLIDE_SETCOLUMNAS, 1);
    Send(s, ZRSLIDE_SETCUADRO, 0);
    Send(s, ZRSLIDE_SETORGRANURA, MAKELPARAM(static_cast<WORD>(start.x), static_cast<WORD>(start.y)));
    Send(s, ZRSLIDE_SETDESTRANURA, MAKELPARAM(static_cast<WORD>(end.x), static_cast<WORD>(end.y)));
    Send(s, ZRSLIDE_SETMAX, max);
    Send(s, ZRSLIDE_SETMIN, 0);
    Heard();
    return s;
  }
  LRESULT Value(HWND s) { return Send(s, ZRSLIDE_GETVALUE); }
};

TEST_F(SlideTest, SpansTheSlotPlusOneKnob) {
  HWND s = Slide({69, 236}, {69, 100});
  const RECT r = WindowRect(s);
  EXPECT_EQ(r.left, 59);
  EXPECT_EQ(r.top, 95);  // half a frame above the end point
  EXPECT_EQ(r.right - r.left, 20);
  EXPECT_EQ(r.bottom - r.top, 146);
  Send(s, ZRSLIDE_SETVALUE, 50);
  // The knob's centre at 236 - 68: -136 x 50 / 99 truncated toward zero.
  EXPECT_EQ(Pixel(69, 163), Color(KNOB));
  EXPECT_EQ(Pixel(69, 172), Color(KNOB));
  EXPECT_EQ(Pixel(69, 162), Color(FONDO));
  EXPECT_EQ(Pixel(69, 173), Color(FONDO));
  EXPECT_EQ(Send(s, ZRSLIDE_GETORGRANURA), static_cast<LRESULT>(MAKELONG(69, 236)));
  EXPECT_EQ(Send(s, ZRSLIDE_GETDESTRANURA), static_cast<LRESULT>(MAKELONG(69, 100)));
}

// A vertical slot of 100 pixels upwards from (100, 250): the knob's centre at a fraction t of the
// way is at y = 250 - 100 t.
TEST_F(SlideTest, DragRoundsToTheStep) {
  HWND s = Slide({100, 250}, {100, 150});
  ASSERT_EQ(Value(s), 50);  // centre at y = 250 - 50
  Move(100, 200);
  Press(100, 200);
  struct Case {
    int y;
    LRESULT value;
  } cases[] = {{213, 35}, {211, 40}, {300, 0}, {100, 99}, {200, 50}};
  for (const Case& c : cases) {
    Move(100, c.y);
    EXPECT_EQ(Value(s), c.value) << c.y;
  }
  Release(100, 200);
  EXPECT_EQ(Heard(), (Words{"in", "down", "4", "4", "4", "4", "4", "up"}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SlideTest, KnobFollowsOnScreen) {
  HWND s = Slide({100, 250}, {100, 150});
  Move(100, 200);
  Press(100, 200);
  Move(100, 211);
  ASSERT_EQ(Value(s), 40);  // centre at 250 - 40
  EXPECT_EQ(Pixel(100, 210), Color(KNOB));
  EXPECT_EQ(Pixel(100, 200), Color(FONDO));  // the old place restored
  Move(300, 211);
  Release(300, 211);
  EXPECT_EQ(Heard(), (Words{"in", "down", "4", "up", "out"}));
}

TEST_F(SlideTest, ValueRules) {
  HWND s = Slide({100, 250}, {100, 150});
  struct Case {
    int set;
    LRESULT value;
  } cases[] = {{52, 50}, {103, 99}, {-4, 0}, {7, 5}};
  for (const Case& c : cases) {
    Send(s, ZRSLIDE_SETVALUE, c.set);
    EXPECT_EQ(Value(s), c.value) << c.set;
  }
  Send(s, ZRSLIDE_SETMAX, 40);
  EXPECT_EQ(Value(s), 5);
  Send(s, ZRSLIDE_SETVALUE, 40);
  Send(s, ZRSLIDE_SETMIN, 50);  // above the maximum: both move
  EXPECT_EQ(Send(s, ZRSLIDE_GETMAX), 50);
  EXPECT_EQ(Value(s), 50);
  EXPECT_EQ(Send(s, ZRSLIDE_GETSMALLCHANGE), 0);
}

TEST_F(SlideTest, SetValueDuringADragIsIgnored) {
  HWND s = Slide({100, 250}, {100, 150});
  Move(100, 200);
  Press(100, 200);
  Send(s, ZRSLIDE_SETVALUE, 90);
  EXPECT_EQ(Value(s), 50);
}

TEST_F(SlideTest, ZeroStepTakesTheValueUnrounded) {
  HWND s = Slide({100, 250}, {100, 150}, 1);
  ASSERT_EQ(Send(s, ZRSLIDE_GETSMALLCHANGE), 0);
  Send(s, ZRSLIDE_SETVALUE, 1);
  EXPECT_EQ(Value(s), 1);
  Send(s, ZRSLIDE_SETSMALLCHANGE, 0);
  EXPECT_EQ(Send(s, ZRSLIDE_GETSMALLCHANGE), 0);
  Move(100, 150);
  Press(100, 150);
  Move(100, 210);  // 40 % of the way
  EXPECT_EQ(Value(s), 0);
}

TEST_F(SlideTest, PressAwayFromTheKnobDoesNothing) {
  Slide({100, 250}, {100, 150});
  Move(100, 160);
  Press(100, 160);
  EXPECT_EQ(GetCapture(), nullptr);
  Release(100, 160);
  EXPECT_EQ(Heard(), Words{});
}

TEST_F(SlideTest, HoverIsAboutTheKnob) {
  Slide({100, 250}, {100, 150});
  Move(100, 200);
  Move(100, 160);  // still over the control, off the knob
  Advance(120);
  EXPECT_EQ(Heard(), (Words{"in", "out"}));
}

TEST_F(SlideTest, EndAtTheStartMakesItNotReady) {
  HWND s = Slide({100, 250}, {100, 150});
  Send(s, ZRSLIDE_SETDESTRANURA, MAKELPARAM(100, 250));
  const RECT r = WindowRect(s);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 250);
  EXPECT_EQ(r.right - r.left, 50);
  EXPECT_EQ(r.bottom - r.top, 50);
  EXPECT_EQ(Pixel(120, 270), 0u);
  Move(110, 255);
  Press(110, 255);
  EXPECT_EQ(Heard(), Words{});
}

TEST_F(SlideTest, RefusedPicturesLeaveItNotReady) {
  HWND s = Slide({100, 250}, {100, 150});
  EXPECT_EQ(Send(s, ZRSLIDE_SETDCFONDO, 0), 0);
  EXPECT_EQ(Pixel(100, 200), 0u);
  EXPECT_EQ(Send(s, ZR_SETDC, 0), 0);
  EXPECT_EQ(Reports(), "Hdc enviado es nulo\r\nProyector::DeclararTiraExterna: HdcExterno NULO\r\n");
  Send(s, ZRSLIDE_SETCUADRO, 1);
  EXPECT_EQ(Reports(), "Numero de Cuadro enviado al slide es invalido\r\n");
}

TEST_F(SlideTest, CaptureLostEndsTheDrag) {
  HWND s = Slide({100, 250}, {100, 150});
  HWND otra = Create("CZRTXT", 400, 400);
  Move(100, 200);
  Press(100, 200);
  SetCapture(otra);
  hb().run_until_idle();
  EXPECT_EQ(Heard(), (Words{"in", "down", "up"}));
  EXPECT_EQ(GetCapture(), otra);
  Send(s, ZRSLIDE_SETVALUE, 90);
  EXPECT_EQ(Value(s), 90);
}

}  // namespace
}  // namespace controls_test
