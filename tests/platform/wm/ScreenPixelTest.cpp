// What reaches the one framebuffer: class brushes through WM_ERASEBKGND, the dialog frame, and
// drawing clipped to visible regions.

#include "WmFixture.h"
#include "win32/gdi.h"

namespace wmtest {
namespace {

class ScreenPixelTest : public WmTest {
 protected:
  void SetUp() override {
    WmTest::SetUp();
    register_class("TESTWHITE", 0, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  static void fill_client(HWND w, COLORREF color) {
    HDC dc = GetDC(w);
    RECT r;
    GetClientRect(w, &r);
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &r, b);
    DeleteObject(b);
    ReleaseDC(w, dc);
  }
};

TEST_F(ScreenPixelTest, SystemInvalidationsEraseWithTheClassBrushOnly) {
  HWND white = popup(10, 10, 100, 100, nullptr, WS_VISIBLE, "TESTWHITE");
  HWND plain = popup(200, 10, 100, 100);
  hb->run_until_idle();
  EXPECT_EQ(hb->pixel(50, 50), 0xFFFFFFu);
  EXPECT_EQ(hb->pixel(250, 50), 0x000000u);  // no brush: nothing drawn
  // An invalidation without erase keeps what is there.
  fill_client(white, RGB(255, 0, 0));
  InvalidateRect(white, nullptr, FALSE);
  hb->run_until_idle();
  EXPECT_EQ(hb->pixel(50, 50), 0xFF0000u);
  (void)plain;
}

TEST_F(ScreenPixelTest, DialogFrameIsDrawnAroundTheClientArea) {
  HWND framed = popup(100, 100, 206, 106, nullptr, WS_VISIBLE | WS_DLGFRAME, "TESTWHITE");
  hb->run_until_idle();
  EXPECT_EQ(hb->pixel(100, 150), 0xC0C0C0u);  // outer edge, light side
  EXPECT_EQ(hb->pixel(101, 150), 0xFFFFFFu);
  EXPECT_EQ(hb->pixel(305, 150), 0x000000u);  // outer edge, dark side
  EXPECT_EQ(hb->pixel(304, 150), 0x808080u);
  EXPECT_EQ(hb->pixel(103, 103), 0xFFFFFFu);  // client, erased white
  (void)framed;
}

TEST_F(ScreenPixelTest, DrawingIsClippedToTheVisibleRegion) {
  HWND back = popup(0, 0, 800, 600, nullptr, WS_VISIBLE | WS_CLIPCHILDREN);
  HWND kid = child(back, 100, 100, 50, 50, 0, WS_VISIBLE, "TESTWHITE");
  HWND hidden = child(back, 300, 300, 50, 50, 0, 0);
  HWND box = popup(0, 0, 60, 60, back, WS_VISIBLE, "TESTWHITE");
  hb->run_until_idle();
  fill_client(back, RGB(0, 0, 255));
  EXPECT_EQ(hb->pixel(120, 120), 0xFFFFFFu);  // the child is not drawn over
  EXPECT_EQ(hb->pixel(30, 30), 0xFFFFFFu);    // nor the box above
  EXPECT_EQ(hb->pixel(200, 200), 0x0000FFu);
  fill_client(hidden, RGB(0, 255, 0));  // hidden windows draw nothing
  EXPECT_EQ(hb->pixel(310, 310), 0x0000FFu);
  // Hiding the box uncovers the background, which repaints what it had (its paint only
  // validates here, so the erase brush decides: none).
  ShowWindow(box, SW_HIDE);
  EXPECT_FALSE(hb->update_region(back).is_empty());
  (void)kid;
}

TEST_F(ScreenPixelTest, DirectDrawingInsideOneMessageIsPresentedAsItGoes) {
  HWND w = popup(0, 0, 200, 200);
  hb->run_until_idle();
  std::size_t before = 0, after = 0;
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (h == w && m == WM_USER + 1) {
      before = hb->presents();
      for (int step = 0; step < 3; ++step) fill_client(w, RGB(0, 0, 40 * step + 40));
      after = hb->presents();
    }
    return false;
  };
  SendMessage(w, WM_USER + 1, 0, 0);
  EXPECT_EQ(after - before, 3u);
}

}  // namespace
}  // namespace wmtest
