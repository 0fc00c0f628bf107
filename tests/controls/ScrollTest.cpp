// CZRSROLL: zones and their looks, clicks, the delayed repeat, the hot-spot drag with the pointer
// wrapping at the screen's edges, and the range rules.

#include "ControlFixture.h"

namespace controls_test {
namespace {

// Zones 40, 79 and 41 pixels high; look k of zone z has colour 10 z + k.
constexpr int ALTO[4] = {0, 40, 79, 41};

// The tests count on the defaults of a new scroll: value 50, step 5 and maximum 100.
class ScrollTest : public ControlTest {
 protected:
  // A 30-pixel-wide scroll at (100, 100): zone 1 covers screen rows 100..139, zone 2 140..218 and
  // zone 3 219..259.
  HWND Scroll(int looks = 3) {
    HWND s = Create("CZRSROLL", 100, 100);
    if (looks == 4) Send(s, ZRSCROLL_SETCUADROINHAB, 1);
    // The looks of one zone lie together, zone after zone. With three looks, zone 1 takes rows 0
    // to 119, zone 2 120 to 356 and zone 3 357 to 479; row 200 is (200 - 120) / 79 = 1, so colour
    // 21.
    Send(s, ZR_SETDC, reinterpret_cast<LPARAM>(Image(30, looks * 160, [looks](int, int y) {
      int banda = 0;
      for (int z = 1; z <= 3; ++z) {
        if (y < banda + looks * ALTO[z]) return 10 * z + (y - banda) / ALTO[z];
        banda += looks * ALTO[z];
      }
      return 0;
    })));
    // The three height setters are two numbers apart, as a get lies between each pair.
    for (int z = 1; z <= 3; ++z) Send(s, ZRSCROLL_SETUPSIZEY + 2 * (z - 1), ALTO[z]);
    Heard();
    return s;
  }
  LRESULT Value(HWND s) { return Send(s, ZRSCROLL_GETVALUE); }
  std::uint32_t Zone(int z) { return Pixel(110, z == 1 ? 120 : z == 2 ? 180 : 240); }
};

// 40 + 79 + 41 is the frame's 160 rows. A hot spot of 80 makes it 161, and the scroll then paints
// black and ignores the mouse until the heights fit.
TEST_F(ScrollTest, ZoneHeightsMustAddUpToTheFrame) {
  HWND s = Scroll();
  EXPECT_EQ(WindowRect(s).bottom - WindowRect(s).top, 160);
  EXPECT_EQ(Zone(1), Color(10));
  EXPECT_EQ(Zone(2), Color(20));
  EXPECT_EQ(Zone(3), Color(30));
  Send(s, ZRSCROLL_SETHOTSPOTSIZEY, 80);
  Send(s, ZR_SETENABLED, 0);  // any repaint now shows it black
  Send(s, ZR_SETENABLED, 1);
  EXPECT_EQ(Zone(2), 0u);
  Move(110, 120);
  Press(110, 120);
  Release(110, 120);
  EXPECT_EQ(Heard(), Words{});
  Send(s, ZRSCROLL_SETHOTSPOTSIZEY, 0);  // ignored
  EXPECT_EQ(Send(s, ZRSCROLL_GETHOTSPOTSIZEY), 80);
}

// Zone z sends 4 + z when entered, 7 + z when left, 10 + z when pressed and 13 + z when released.
// Zone 1 raises the value and zone 3 lowers it. The step is taken on release, so "4" comes just
// before the zone's release code.
TEST_F(ScrollTest, ClickSteps) {
  HWND s = Scroll();
  Move(110, 120);
  EXPECT_EQ(Zone(1), Color(11));
  Press(110, 120);
  EXPECT_EQ(Zone(1), Color(12));
  Release(110, 120);
  EXPECT_EQ(Value(s), 55);
  EXPECT_EQ(Zone(1), Color(11));
  Move(110, 240);
  Press(110, 240);
  Release(110, 240);
  EXPECT_EQ(Value(s), 50);
  EXPECT_EQ(Heard(), (Words{"in", "5", "down", "11", "4", "14", "up", "8", "7", "down", "13", "4", "16", "up"}));
}

// The value is already at its limit, so the click sends its zone codes but no "4".
TEST_F(ScrollTest, ClickAtTheMaximumIsNoChange) {
  HWND s = Scroll();
  Send(s, ZRSCROLL_SETSMALLCHANGE, 2);
  Send(s, ZRSCROLL_SETVALUE, 100);
  Move(110, 120);
  Press(110, 120);
  Release(110, 120);
  EXPECT_EQ(Value(s), 100);
  EXPECT_EQ(Heard(), (Words{"in", "5", "down", "11", "14", "up"}));
}

// The first step comes at 550 ms: a delay of 400 and one tick of 150. After that every second tick
// steps, at 550 and 850, and the one between, at 700, just shows the rest look.
TEST_F(ScrollTest, HoldingRepeatsAfterTheDelay) {
  HWND s = Scroll();
  Move(110, 120);
  Press(110, 120);
  Advance(549);
  EXPECT_EQ(Value(s), 50);
  Advance(1);
  EXPECT_EQ(Value(s), 55);
  EXPECT_EQ(Zone(1), Color(12));  // pressed on the step tick
  Advance(150);
  EXPECT_EQ(Value(s), 55);
  EXPECT_EQ(Zone(1), Color(10));  // rest in between
  Advance(150);
  EXPECT_EQ(Value(s), 60);
  Release(110, 120);
  EXPECT_EQ(Value(s), 60);  // no extra step once repeating
  EXPECT_EQ(Heard(), (Words{"in", "5", "down", "11", "4", "4", "14", "up"}));
  Advance(1000);
  EXPECT_EQ(Value(s), 60);
}

// While zone 1 is held, zone 2 sends no codes of its own. Coming back waits 120 + 150 = 270 ms for
// the next step instead of 550.
TEST_F(ScrollTest, LeavingStopsTheRepeatAndComingBackRestartsItSooner) {
  HWND s = Scroll();
  Move(110, 120);
  Press(110, 120);
  Advance(600);
  ASSERT_EQ(Value(s), 55);
  Heard();
  Move(110, 180);  // into zone 2: outside the held zone
  Advance(1000);
  EXPECT_EQ(Value(s), 55);
  Move(110, 120);
  Advance(269);
  EXPECT_EQ(Value(s), 55);
  Advance(1);  // 120 ms, then the first repeat tick
  EXPECT_EQ(Value(s), 60);
  EXPECT_EQ(Heard(), (Words{"8", "out", "5", "in", "4"}));
}

// A step needs more than 4 pixels and is measured from where the last step was taken: 180 to 174
// steps, 170 is just 4 away and does not, 168 is 6 away and does. One move gives at most one step,
// so the jump to 400 takes the value from 50 to 45.
TEST_F(ScrollTest, DraggingTheHotSpot) {
  HWND s = Scroll();
  Move(110, 180);
  Press(110, 180);
  struct Case {
    int y;
    LRESULT value;
  } cases[] = {{174, 55}, {170, 55}, {168, 60}, {175, 55}, {181, 50}};
  for (const Case& c : cases) {
    Move(110, c.y);
    EXPECT_EQ(Value(s), c.value) << c.y;
  }
  Move(110, 400);  // outside, still dragging
  EXPECT_EQ(Value(s), 45);
  Release(110, 400);
  EXPECT_EQ(Heard(), (Words{"in", "6", "down", "12", "4", "4", "4", "4", "4", "15", "up", "9", "out"}));
}

// At an edge the pointer is put at the other side so that the drag can go on. The drag's reference
// point must move with it, or the jump of almost 600 pixels would count as a move the other way.
TEST_F(ScrollTest, PointerWrapsAtTheScreenEdges) {
  HWND s = Scroll();
  Move(110, 180);
  Press(110, 180);
  Move(110, 0);
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.y, 598);
  EXPECT_EQ(Value(s), 55);
  Move(110, 592);  // six more pixels up, seen from the bottom edge
  EXPECT_EQ(Value(s), 60);
  Move(110, 599);
  GetCursorPos(&p);
  EXPECT_EQ(p.y, 1);
  EXPECT_EQ(Value(s), 55);
  Move(110, 7);  // six more pixels down, seen from the top edge
  EXPECT_EQ(Value(s), 50);
}

// Values are rounded toward zero to a multiple of the step and kept in range: with step 2, 7 gives
// 6 and -7 gives -6. A limit itself is allowed even when it is no multiple, so -10 gives -9. None
// of these messages notifies the parent.
TEST_F(ScrollTest, RangeRules) {
  HWND s = Scroll();
  Send(s, ZRSCROLL_SETMAX, 0);
  Send(s, ZRSCROLL_SETMIN, -9);
  EXPECT_EQ(Send(s, ZRSCROLL_GETSMALLCHANGE), 1);
  EXPECT_EQ(Value(s), 0);
  Send(s, ZRSCROLL_SETMAX, 100);
  Send(s, ZRSCROLL_SETSMALLCHANGE, 2);
  struct Case {
    int set;
    LRESULT value;
  } cases[] = {{7, 6}, {-7, -6}, {101, 100}, {-10, -9}};
  for (const Case& c : cases) {
    Send(s, ZRSCROLL_SETVALUE, c.set);
    EXPECT_EQ(Value(s), c.value) << c.set;
  }
  Send(s, ZRSCROLL_SETMIN, 1);
  Send(s, ZRSCROLL_SETVALUE, 1);  // rounding toward zero would leave the range
  EXPECT_EQ(Value(s), 1);
  EXPECT_EQ(Heard(), Words{});
}

// "in" and "out" are for the whole control and come once; between zones the old one's leave code
// comes before the new one's enter code.
TEST_F(ScrollTest, MovingBetweenZonesAndAway) {
  Scroll();
  Move(110, 120);
  Move(110, 180);
  Move(110, 240);
  Move(300, 300);
  Advance(120);
  EXPECT_EQ(Heard(), (Words{"in", "5", "8", "6", "9", "7", "10", "out"}));
  EXPECT_EQ(Zone(3), Color(30));
}

// With four looks, look 0 is the disabled one, so rest is colour 11 and hover 12 in zone 1.
TEST_F(ScrollTest, DisabledFrameLooks) {
  HWND s = Scroll(4);
  EXPECT_EQ(WindowRect(s).bottom - WindowRect(s).top, 160);
  EXPECT_EQ(Zone(1), Color(11));
  Send(s, ZR_SETENABLED, 0);
  EXPECT_EQ(Zone(1), Color(10));
  Move(110, 120);
  Press(110, 120);
  EXPECT_EQ(Heard(), Words{});
  Send(s, ZR_SETENABLED, 1);
  Move(110, 121);
  EXPECT_EQ(Zone(1), Color(12));
}

// With no strip there is no height to divide, so the window keeps the 50 rows it was created with.
TEST_F(ScrollTest, DisabledFrameFlagWithoutAStrip) {
  HWND s = Create("CZRSROLL", 100, 100);
  EXPECT_EQ(Send(s, ZRSCROLL_SETCUADROINHAB, 1), 1);
  EXPECT_EQ(Send(s, ZRSCROLL_GETCUADROINHAB), 1);
  EXPECT_EQ(WindowRect(s).bottom - WindowRect(s).top, 50);
}

TEST_F(ScrollTest, TimesBelow65AreReportedButUsed) {
  HWND s = Scroll();
  Send(s, ZRSCROLL_SETTIEMPODELAYINI, 64);
  Send(s, ZRSCROLL_SETPERIODOREPET, 60);
  EXPECT_EQ(Reports(), "Tiempo para el delay demasiado bajo\r\nTiempo para el periodo demasiado bajo\r\n");
  Move(110, 240);
  Press(110, 240);
  // One step after exactly 124 ms shows that the low times are used as given; raised to 65 each
  // they would need 130.
  Advance(64 + 60);
  EXPECT_EQ(Value(s), 45);
}

// Losing the capture over the held zone ends like a release there: the step is taken and 4, 14 and
// "up" are sent.
TEST_F(ScrollTest, CaptureLostEndsThePress) {
  HWND s = Scroll();
  HWND otra = Create("CZRTXT", 400, 400);
  Move(110, 120);
  Press(110, 120);
  SetCapture(otra);
  hb().run_until_idle();
  EXPECT_EQ(Value(s), 55);
  EXPECT_EQ(Heard(), (Words{"in", "5", "down", "11", "4", "14", "up"}));
  EXPECT_EQ(GetCapture(), otra);
}

}  // namespace
}  // namespace controls_test
