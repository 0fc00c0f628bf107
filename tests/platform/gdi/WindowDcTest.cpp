/*
 * Draws through window and screen DCs on a headless backend, then checks screen pixels, damage and
 * DC attributes. The fixture installs an 800x600, 32-bit screen before each test and registers the
 * two window classes, one with CS_OWNDC, that popups are made from. A test creates a popup, lets
 * the backend settle, draws through GetDC or BeginPaint, and reads the screen back as 0xRRGGBB.
 * Coordinates given to a window's DC are relative to that window, while hb->pixel takes screen
 * coordinates.
 */
#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "backend/headless/HeadlessBackend.h"
#include "gdi/Screen.h"
#include "win32/user.h"

using namespace gdi_test;

namespace {

LRESULT CALLBACK plain_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

void fill(HDC dc, RECT r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

class WindowDcTest : public ::testing::Test {
 protected:
  void SetUp() override { install({800, 600}, 32); }

  // Registration has to succeed after each install, since the 16-bit test installs a second screen
  // over the one from SetUp. A failed ASSERT leaves just this helper: gtest then skips the body if
  // SetUp was the caller, but a test that calls it directly carries on.
  void install(plat::ScreenSize size, int depth) {
    hb = &plat::HeadlessBackend::install(size, depth);
    for (auto [name, style] : {std::pair{"GDIPLAIN", 0u}, std::pair{"GDIOWNDC", static_cast<UINT>(CS_OWNDC)}}) {
      WNDCLASS wc{};
      wc.style = style;
      wc.lpfnWndProc = plain_proc;
      wc.lpszClassName = name;
      ASSERT_NE(RegisterClass(&wc), 0);
    }
  }

  // Pending window work is run before returning, so that it cannot mix with what the test draws
  // next. The classes have no background brush, so default erasing paints nothing and undrawn
  // pixels can be expected to stay 0.
  HWND popup(int x, int y, int w, int h, const char* cls = "GDIPLAIN", DWORD style = WS_VISIBLE) {
    HWND hwnd = CreateWindowEx(0, cls, "", WS_POPUP | style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    hb->run_until_idle();
    return hwnd;
  }

  plat::HeadlessBackend* hb = nullptr;
};

}  // namespace

TEST_F(WindowDcTest, DrawingIsClippedToTheVisibleRegionAndReadsBackTheScreen) {
  HWND below = popup(100, 100, 200, 200);
  HWND above = popup(150, 150, 50, 50);
  HDC top = GetDC(above);
  fill(top, {0, 0, 50, 50}, RGB(255, 0, 0));
  ReleaseDC(above, top);
  HDC dc = GetDC(below);
  // The rectangle is far larger than the 200x200 window, so clipping alone decides what changes.
  // The window covers 100 to 299 on both axes, which makes 299 the last blue pixel and 300 the
  // first one outside.
  fill(dc, {-1000, -1000, 1000, 1000}, RGB(0, 0, 255));
  EXPECT_EQ(hb->pixel(100, 100), 0x0000FFu);
  EXPECT_EQ(hb->pixel(299, 299), 0x0000FFu);
  EXPECT_EQ(hb->pixel(300, 300), 0u);  // outside the window
  EXPECT_EQ(hb->pixel(99, 150), 0u);
  EXPECT_EQ(hb->pixel(160, 160), 0xFF0000u);  // the window above keeps its pixels

  // Reading through the lower window's DC returns what is on the screen, the window above included.
  Canvas copy(60, 60);
  // Source (40, 40) in the window is screen (140, 140), still blue. Copy pixel (20, 20) comes from
  // screen (160, 160), inside the red window.
  BitBlt(copy.dc(), 0, 0, 60, 60, dc, 40, 40, SRCCOPY);
  EXPECT_EQ(copy.at(0, 0), 0x0000FFu);
  EXPECT_EQ(copy.at(20, 20), 0xFF0000u);
  // Far outside the window and the screen: discarded, harmlessly.
  EXPECT_TRUE(BitBlt(dc, -5000, 7000, 60, 60, copy.dc(), 0, 0, SRCCOPY));
  ReleaseDC(below, dc);
  DestroyWindow(above);
  DestroyWindow(below);
}

TEST_F(WindowDcTest, OriginFollowsTheWindowAndHiddenWindowsGetNothing) {
  HWND w = popup(10, 10, 40, 40);
  HDC dc = GetDC(w);
  MoveWindow(w, 300, 200, 40, 40, FALSE);
  hb->run_until_idle();
  // The DC was fetched before the move and is used again without a new GetDC, so its (0, 0) must
  // now land on screen (300, 200).
  fill(dc, {0, 0, 1, 1}, RGB(0, 255, 0));
  EXPECT_EQ(hb->pixel(300, 200), 0x00FF00u);
  EXPECT_EQ(hb->pixel(10, 10), 0u);
  ShowWindow(w, SW_HIDE);
  hb->run_until_idle();
  fill(dc, {0, 0, 40, 40}, RGB(255, 255, 0));
  EXPECT_NE(hb->pixel(310, 210), 0xFFFF00u);
  ReleaseDC(w, dc);
  DestroyWindow(w);
}

TEST_F(WindowDcTest, DrawingDamagesWhatItChanged) {
  HWND w = popup(20, 30, 100, 100);
  (void)plat::take_screen_damage();
  HDC dc = GetDC(w);
  fill(dc, {5, 6, 15, 16}, RGB(1, 2, 3));
  plat::Region damage = plat::take_screen_damage();
  // Damage from creating the window was taken and discarded above, so what is left comes from the
  // fill: (5, 6)-(15, 16) shifted by the window's (20, 30).
  EXPECT_EQ(damage.bounds(), (plat::Rect{25, 36, 35, 46}));
  ReleaseDC(w, dc);
  DestroyWindow(w);
}

TEST_F(WindowDcTest, OwnDcKeepsItsAttributesAndItsClipReturnsAfterPainting) {
  HWND w = popup(0, 0, 50, 50, "GDIOWNDC");
  HDC dc = GetDC(w);
  EXPECT_EQ(GetDC(w), dc);
  // FillRect ignores the ROP2 mode, so the fills below still give plain colors while R2_NOT serves
  // as a marker that must survive ReleaseDC and BeginPaint.
  SetROP2(dc, R2_NOT);
  HPEN pen = CreatePen(PS_DASHDOT, 0, 0);
  SelectObject(dc, pen);
  ReleaseDC(w, dc);

  // Invalidating the whole window puts (5, 5) in the paint region, so its staying 0 is due to
  // ExcludeClipRect.
  InvalidateRect(w, nullptr, FALSE);
  PAINTSTRUCT ps{};
  HDC paint = BeginPaint(w, &ps);
  EXPECT_EQ(paint, dc);
  EXPECT_EQ(GetROP2(paint), R2_NOT);
  EXPECT_EQ(GetCurrentObject(paint, OBJ_PEN), pen);
  ExcludeClipRect(paint, 0, 0, 10, 10);
  fill(paint, {0, 0, 50, 50}, RGB(0, 0, 255));
  EXPECT_EQ(hb->pixel(5, 5), 0u);
  EndPaint(w, &ps);

  fill(dc, {0, 0, 50, 50}, RGB(255, 0, 0));
  EXPECT_EQ(hb->pixel(5, 5), 0xFF0000u);  // the paint's exclusion is gone
  EXPECT_EQ(GetROP2(dc), R2_NOT);
  // The pen must be out of the DC before it is deleted, and an own DC keeps its selection after
  // ReleaseDC.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  DestroyWindow(w);
}

TEST_F(WindowDcTest, CommonDcsStartFromDefaults) {
  HWND w = popup(0, 0, 50, 50);
  HDC dc = GetDC(w);
  SetROP2(dc, R2_NOT);
  SetBkMode(dc, TRANSPARENT);
  ReleaseDC(w, dc);
  HDC again = GetDC(w);
  EXPECT_EQ(GetROP2(again), R2_COPYPEN);
  EXPECT_EQ(GetBkMode(again), OPAQUE);
  EXPECT_EQ(GetTextColor(again), RGB(0, 0, 0));
  EXPECT_EQ(GetCurrentObject(again, OBJ_PEN), GetStockObject(BLACK_PEN));
  ReleaseDC(w, again);
  DestroyWindow(w);
}

TEST_F(WindowDcTest, ScreenDcAndDeviceCapsReportTheConfiguredScreen) {
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 800);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 600);
  fill(screen, {799, 599, 800, 600}, RGB(9, 9, 9));
  EXPECT_EQ(hb->pixel(799, 599), 0x090909u);
  ReleaseDC(nullptr, screen);
}

TEST_F(WindowDcTest, SixteenBitScreenIsARealFiveSixFiveFramebuffer) {
  install({320, 240}, 16);
  EXPECT_EQ(plat::screen_surface().format(), plat::PixelFormat::Rgb565);
  HWND w = popup(10, 10, 20, 20);
  HDC dc = GetDC(w);
  fill(dc, {0, 0, 20, 20}, RGB(255, 0, 0));
  // Pure red survives the 16-bit format exactly, because the full five-bit value 31 expands back
  // to 0xFF.
  EXPECT_EQ(hb->pixel(10, 10), 0xFF0000u);
  Canvas copy(2, 2);
  BitBlt(copy.dc(), 0, 0, 2, 2, dc, 0, 0, SRCCOPY);
  EXPECT_EQ(copy.at(1, 1), 0xFF0000u);
  HDC memory = CreateCompatibleDC(dc);
  // Made from the window DC, so the bitmap takes the screen's 16 bits per pixel.
  HBITMAP compatible = CreateCompatibleBitmap(dc, 4, 4);
  BITMAP bm{};
  GetObject(compatible, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 16);
  DeleteObject(compatible);
  DeleteDC(memory);
  ReleaseDC(w, dc);
  DestroyWindow(w);
}
