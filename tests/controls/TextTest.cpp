// CZRTXT: sizing to the text, the text and face messages, the pressed look, clicks, disabling.

#include <algorithm>
#include <string>

#include "ControlFixture.h"
#include "win32/gdi.h"

namespace controls_test {
namespace {

// Checks a text control from the outside: by its replies to messages, its window rectangle, the
// pixels on the screen and the notifications its parent hears. Text() builds a ready control at
// (100, 100), which the tests then drive with messages and pointer input. Extent() measures the
// text with a font of its own, so that the expected sizes don't come from the control itself, and
// Count() finds text and shadow by their colours. Heard() and Reports() are compared with the
// whole expected sequence, so an extra entry fails a test as surely as a lacking one.
constexpr int FONDO = 3;
constexpr COLORREF AZUL = 0xFF0000;  // COLORREF is 0x00BBGGRR

class TextTest : public ControlTest {
 protected:
  // Set up as the screens do: background, colours, shadow, offset, weights, height, face, text.
  HWND Text(const char* texto = "Velmora", int offset = 2) {
    HWND t = Create("CZRTXT", 100, 100);
    Send(t, ZR_SETDC, reinterpret_cast<LPARAM>(Image(400, 300, [](int, int) { return FONDO; })));
    Send(t, ZRTXT_SETBACKCOLOR, static_cast<LPARAM>(AZUL));
    Send(t, ZRTXT_SETLETRASOMB, 1);
    Send(t, ZRTXT_SETDELAYSOMBRA, offset);
    Send(t, ZRTXT_SETFONTSIZE, 16);
    EXPECT_EQ(Send(t, ZRTXT_SETFONT, reinterpret_cast<LPARAM>("")), 1);
    // The text goes last: without one the control isn't ready, so it first sizes itself with all
    // the settings above in place.
    EXPECT_EQ(Send(t, ZRTXT_SETTEXT, reinterpret_cast<LPARAM>(texto)), 1);
    return t;
  }
  SIZE Extent(const char* texto, int peso) {
    HDC dc = GetDC(nullptr);
    // Must keep the height and face that Text() sends, or the measured extents say nothing about
    // the control.
    HFONT f = CreateFont(16, 0, 0, 0, peso, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "");
    HGDIOBJ previa = SelectObject(dc, f);
    SIZE s{};
    GetTextExtentPoint32(dc, texto, static_cast<int>(std::string(texto).size()), &s);
    // The old font goes back before the deletion, since a font must not be deleted while a DC has
    // it selected.
    SelectObject(dc, previa);
    DeleteObject(f);
    ReleaseDC(nullptr, dc);
    return s;
  }
  std::string GetText(HWND t, WPARAM tam = 256) {
    char buffer[256];
    // The filler shows how far the control wrote: bytes it leaves alone stay 'x'.
    std::fill(buffer, buffer + sizeof buffer, 'x');
    // The size travels in the WPARAM and must not exceed the 256 bytes of the buffer.
    EXPECT_EQ(Send(t, ZRTXT_GETTEXT, reinterpret_cast<LPARAM>(buffer), tam), 1);
    return std::string(buffer, buffer + tam);
  }
  // How many pixels of the control's rows y0..y1 (screen) have exactly this colour.
  int Count(HWND t, int y0, int y1, std::uint32_t color) {
    const RECT r = WindowRect(t);
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = r.left; x < r.right; ++x) n += Pixel(x, y) == color;
    return n;
  }
};

TEST_F(TextTest, SizedToTheLargerWeightPlusTheOffset) {
  HWND t = Text();
  const SIZE normal = Extent("Velmora", 400);
  const SIZE bold = Extent("Velmora", 700);
  // If both weights were equally wide, the width check below couldn't tell which one the control
  // used.
  ASSERT_GT(bold.cx, normal.cx);
  const RECT r = WindowRect(t);
  EXPECT_EQ(r.right - r.left, bold.cx + 2);
  EXPECT_EQ(r.bottom - r.top, std::max(normal.cy, bold.cy) + 2);
  Move(105, 105);
  EXPECT_EQ(WindowRect(t).right - WindowRect(t).left, bold.cx + 2);
  EXPECT_EQ(Heard(), Words{"in"});
  // The last column lies beyond the text and the top row above the shadow, which is 2 pixels
  // lower, so neither covers this corner.
  EXPECT_EQ(Pixel(r.right - 1, r.top), Color(FONDO));  // the parent's picture behind the text
}

TEST_F(TextTest, NotReadyUntilTextAndFaceAndARealExtent) {
  HWND t = Create("CZRTXT", 100, 100);
  Send(t, ZR_SETDC, reinterpret_cast<LPARAM>(Image(400, 300, [](int, int) { return FONDO; })));
  Send(t, ZRTXT_SETTEXT, reinterpret_cast<LPARAM>("Velmora"));
  // Text without a face isn't enough: the control keeps the 50 pixels it was created with.
  EXPECT_EQ(WindowRect(t).right - WindowRect(t).left, 50);
  Send(t, ZRTXT_SETFONT, reinterpret_cast<LPARAM>(""));
  EXPECT_NE(WindowRect(t).right - WindowRect(t).left, 50);
  Send(t, ZRTXT_SETFONTSIZE, 1);  // one pixel high
  EXPECT_EQ(Pixel(102, 100), 0u);
  Move(102, 100);
  Press(102, 100);
  Release(102, 100);
  EXPECT_EQ(Heard(), Words{});
}

TEST_F(TextTest, TextLimits) {
  HWND t = Text();
  const std::string largo199(199, 'a');
  EXPECT_EQ(Send(t, ZRTXT_SETTEXT, reinterpret_cast<LPARAM>(largo199.c_str())), 1);
  // 199 characters and the terminator make 200 bytes, the longest text taken; one character more
  // is refused below.
  EXPECT_EQ(GetText(t).substr(0, 200), largo199 + '\0');
  const std::string largo200(200, 'b');
  EXPECT_EQ(Send(t, ZRTXT_SETTEXT, reinterpret_cast<LPARAM>(largo200.c_str())), 0);
  EXPECT_EQ(Send(t, ZRTXT_SETTEXT, reinterpret_cast<LPARAM>("")), 0);
  EXPECT_EQ(Send(t, ZRTXT_SETTEXT, 0), 0);
  // The refused texts have left the last good one in place.
  EXPECT_EQ(GetText(t).substr(0, 200), largo199 + '\0');
  // The text that is too long and the empty one give the same report; null has its own.
  EXPECT_EQ(Reports(),
            "Este buffer probablemente es invalido (\xBFno es NULL terminated?)\r\n"
            "Este buffer probablemente es invalido (\xBFno es NULL terminated?)\r\n"
            "Puntero al buffer de texto invalido\r\n");
  const std::string cara(100, 'c');
  EXPECT_EQ(Send(t, ZRTXT_SETFONT, reinterpret_cast<LPARAM>(cara.c_str())), 0);
  EXPECT_EQ(Reports(), "Este buffer probablemente es invalido (no es NULL terminated)\r\n");
}

TEST_F(TextTest, GetTextCopiesWhatFits) {
  HWND t = Text("Hola");
  EXPECT_EQ(GetText(t, 3), "Hol");
  // The explicit length keeps the terminator and the untouched 'x' after it; built from the
  // pointer alone, the string would end at "Hola".
  EXPECT_EQ(GetText(t, 6), std::string("Hola\0x", 6));
}

// With an offset of 20 the shadow lies wholly below the text: rows 100..119 hold the text, the
// rows below it the shadow.
TEST_F(TextTest, PressedTextTakesTheShadowsPlace) {
  HWND t = Text("Velmora", 20);
  Move(105, 105);
  EXPECT_GT(Count(t, 100, 120, 0xFFFFFF), 0);
  // The shadow's AZUL, read back with red in the high byte.
  EXPECT_GT(Count(t, 120, 140, 0x0000FF), 0);
  Press(105, 105);
  // Pressed, the white text has left the upper rows for the lower ones, and no shadow is drawn at
  // all.
  EXPECT_EQ(Count(t, 100, 120, 0xFFFFFF), 0);
  EXPECT_GT(Count(t, 120, 140, 0xFFFFFF), 0);
  EXPECT_EQ(Count(t, 100, 140, 0x0000FF), 0);
  Move(400, 400);  // dragged off: the normal look while the capture is held
  EXPECT_GT(Count(t, 100, 120, 0xFFFFFF), 0);
  EXPECT_GT(Count(t, 120, 140, 0x0000FF), 0);
  Release(400, 400);
  // The release off the text still arrives as "up", but no "4" follows, so it isn't a click.
  EXPECT_EQ(Heard(), (Words{"in", "down", "out", "up"}));
}

TEST_F(TextTest, ReleaseOverTheTextIsAClick) {
  Text();
  Move(105, 105);
  Press(105, 105);
  Release(106, 106);
  // This release gives "up" and "4" once more: a click needs only the release over the text.
  hb().release(105, 105);  // no press before it
  hb().run_until_idle();
  EXPECT_EQ(Heard(), (Words{"in", "down", "up", "4", "up", "4"}));
  EXPECT_TRUE(hb().sounds().empty());
}

TEST_F(TextTest, DisablingShowsAtTheNextRepaint) {
  HWND t = Text();
  ASSERT_GT(Count(t, 100, 118, 0xFFFFFF), 0);
  Send(t, ZR_SETENABLED, 0);
  // The message alone repaints nothing, so the white text stays until the window is invalidated
  // and the queue has run.
  EXPECT_GT(Count(t, 100, 118, 0xFFFFFF), 0);
  InvalidateRect(t, nullptr, FALSE);
  hb().run_until_idle();
  EXPECT_EQ(Count(t, 100, 118, 0xFFFFFF), 0);
  // The default disabled colour is the COLORREF 0xA4A0A0, which reads 0xA0A0A4 on the screen.
  EXPECT_GT(Count(t, 100, 118, 0xA0A0A4), 0);
  Move(105, 105);
  EXPECT_EQ(Heard(), Words{});
}

TEST_F(TextTest, HoverTimerAndCaptureLoss) {
  Text();
  HWND otra = Create("CZRCOMMAND", 400, 400);
  Move(105, 105);
  Move(300, 300);
  // Gives the hover timer time to report "out" before the pointer comes back.
  Advance(120);
  Move(105, 105);
  Press(105, 105);
  SetCapture(otra);
  hb().run_until_idle();
  // Losing the capture with the pointer over the text ends the press just as a release there
  // would, with "up" and then "4".
  EXPECT_EQ(Heard(), (Words{"in", "out", "in", "down", "up", "4"}));
  EXPECT_EQ(GetCapture(), otra);
}

TEST_F(TextTest, OutOfRangeValuesAreReportedAndStored) {
  HWND t = Text();
  Send(t, ZRTXT_SETDELAYSOMBRA, 21);
  Send(t, ZRTXT_SETFONTSIZE, 401);
  Send(t, ZRTXT_SETWEIGHTLIGHT, 1001);
  Send(t, ZRTXT_SETWEIGHTBOLD, -1);
  Send(t, ZR_SETDC, 0);
  // Both weights are reported with the same words, hence the repeated line.
  EXPECT_EQ(Reports(),
            "delay de la sombra fuera de rango\r\n"
            "Tama\xF1o de fuente sale del rango permitido\r\n"
            "tama\xF1o de fuente invalido\r\ntama\xF1o de fuente invalido\r\n"
            "hdc invalido\r\n");
  EXPECT_EQ(Send(t, ZRTXT_GETDELAYSOMBRA), 21);
  EXPECT_EQ(Send(t, ZRTXT_GETFONTSIZE), 401);
  EXPECT_EQ(Send(t, ZRTXT_GETWEIGHTLIGHT), 1001);
  EXPECT_EQ(Send(t, ZRTXT_GETWEIGHTBOLD), -1);
  EXPECT_EQ(Send(t, ZRTXT_GETBACKCOLOR), static_cast<LRESULT>(AZUL));
  // Text() never sets this colour or the next, so these are the control's defaults.
  EXPECT_EQ(Send(t, ZRTXT_GETFORECOLOR), 0xFFFFFF);
  EXPECT_EQ(Send(t, ZRTXT_GETDISABLECOLOR), 0xA4A0A0);
  // A null background is kept but never drawn from: the control is black and deaf.
  EXPECT_EQ(Send(t, ZR_GETDC), 0);
  EXPECT_EQ(Pixel(102, 102), 0u);
}

}  // namespace
}  // namespace controls_test
