// Update regions, the paint drain, exposure and own DCs.

#include "WmFixture.h"
#include "gdi/WindowDc.h"
#include "win32/gdi.h"

namespace wmtest {
namespace {

class PaintTest : public WmTest {
 protected:
  // Paints by the book: BeginPaint/EndPaint, counting.
  void counting_paint(int& count, HWND only = nullptr) {
    hook() = [&count, only](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
      if (m == WM_PAINT && (!only || h == only)) ++count;
      return false;  // DefWindowProc paints (and validates)
    };
  }
  static plat::Rect bounds(const plat::Region& r) { return r.bounds(); }
};

TEST_F(PaintTest, PaintFilteredPeekSynthesisesPaintsAndBeginPaintValidatesAtOnce) {
  HWND w = popup(0, 0, 100, 100);
  // Works off the paint that creation asked for, so the next peek starts with nothing pending.
  hb->run_until_idle();
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
  RECT r{10, 10, 20, 20};
  InvalidateRect(w, &r, FALSE);
  // WM_PAINT is not kept in a queue but made from a non-empty update region, so PM_REMOVE takes
  // nothing away.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, w);
  // Peeking does not validate.
  EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
  PAINTSTRUCT ps;
  // BeginPaint empties the update region, not EndPaint. That is why an invalidation between the
  // two survives and brings another paint.
  HDC dc = BeginPaint(w, &ps);
  EXPECT_NE(dc, nullptr);
  EXPECT_EQ(ps.rcPaint.left, 10);
  EXPECT_EQ(ps.rcPaint.bottom, 20);
  EXPECT_TRUE(hb->update_region(w).is_empty());
  // An invalidation during the paint asks for another one.
  InvalidateRect(w, &r, FALSE);
  EndPaint(w, &ps);
  EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
  ValidateRect(w, nullptr);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
}

TEST_F(PaintTest, QuitComesOutOfThePaintDrainAndPaintsComeOutWhileInputWaits) {
  HWND w = popup(0, 0, 100, 100);
  hb->run_until_idle();
  InvalidateRect(w, nullptr, FALSE);
  // Leaves a mouse move waiting. The filter must look past it and still give the paint.
  hb->move(50, 50);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_PAINT);
  ValidateRect(w, nullptr);
  PostQuitMessage(3);
  // WM_QUIT gets through although the filter asks for WM_PAINT alone, so a loop that drains paints
  // has to expect it. The window was validated first, so no paint competes with it.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(PaintTest, ParentsPaintBeforeChildrenAndHiddenWindowsNever) {
  HWND top = popup(0, 0, 300, 300);
  HWND c = child(top, 10, 10, 50, 50);
  HWND hidden = child(top, 100, 100, 50, 50, 0, 0);
  hb->clear_trace();
  // The child is invalidated first on purpose: the paint order follows the window tree, not the
  // order of these calls.
  InvalidateRect(c, nullptr, TRUE);
  InvalidateRect(top, nullptr, TRUE);
  InvalidateRect(hidden, nullptr, TRUE);
  hb->run_until_idle();
  expect_sequence(deliveries({top, c, hidden}, {WM_PAINT}), {{top, WM_PAINT}, {c, WM_PAINT}});
}

TEST_F(PaintTest, UpdateWindowSendsAPaintOnlyWhenThereIsSomethingToPaint) {
  HWND w = popup(0, 0, 100, 100);
  hb->run_until_idle();
  hb->clear_trace();
  // The update region is empty here, so nothing is sent.
  UpdateWindow(w);
  EXPECT_TRUE(deliveries({w}, {WM_PAINT}).empty());
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
  auto paints = deliveries({w}, {WM_PAINT});
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].depth, 0);  // sent on the spot, not queued
  EXPECT_TRUE(hb->update_region(w).is_empty());
}

TEST_F(PaintTest, GrowingInvalidatesOnlyTheNewAreaAndShrinkingNothing) {
  HWND back = popup(0, 0, 800, 600);
  HWND box = popup(100, 100, 200, 200, back);
  hb->run_until_idle();
  // With SWP_NOMOVE the two zeros for the position are ignored and only the size changes, from
  // 200x200 to 250x220.
  SetWindowPos(box, nullptr, 0, 0, 250, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  plat::Region grown = hb->update_region(box);
  // The new area is an L: a strip 50 wide at the right and one 20 high at the bottom. They overlap
  // in the corner, which unite() counts once.
  plat::Region want(plat::Rect{200, 0, 250, 220});
  want.unite(plat::Rect{0, 200, 250, 220});
  EXPECT_TRUE(grown == want);
  EXPECT_TRUE(hb->erase_pending(box));
  hb->run_until_idle();
  SetWindowPos(box, nullptr, 0, 0, 150, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(hb->update_region(box).is_empty());
  // The owner underneath gets what the box uncovered, with erase.
  plat::Region uncovered = hb->update_region(back);
  // On the screen the box shrinks from 100..350 by 100..320 to 100..250 by 100..250. What is left
  // is a strip at the right and one below. The owner sits at (0, 0), so its client coordinates are
  // the same numbers.
  plat::Region expect(plat::Rect{250, 100, 350, 320});
  expect.unite(plat::Rect{100, 250, 250, 320});
  EXPECT_TRUE(uncovered == expect);
  EXPECT_TRUE(hb->erase_pending(back));
}

TEST_F(PaintTest, MovingRepaintsTheWholeWindowAndWhatItUncovered) {
  HWND back = popup(0, 0, 800, 600);
  // The dialog frame takes 3 pixels on each side, so 206x106 outside leaves a client area of
  // 200x100.
  HWND frame = popup(100, 100, 206, 106, back, WS_VISIBLE | WS_DLGFRAME);
  HWND kid = child(frame, 10, 10, 20, 20);
  hb->run_until_idle();
  hb->clear_trace();
  SetWindowPos(frame, nullptr, 150, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(bounds(hb->update_region(frame)), (plat::Rect{0, 0, 200, 100}));
  EXPECT_EQ(bounds(hb->update_region(kid)), (plat::Rect{0, 0, 20, 20}));
  // Moving 50 to the right uncovers a strip 50 wide. It runs from 100 to 206 because the frame
  // counts as well as the client area.
  EXPECT_EQ(bounds(hb->update_region(back)), (plat::Rect{100, 100, 150, 206}));
  // A move alone says WM_MOVE, never WM_SIZE.
  EXPECT_TRUE(deliveries({frame}, {WM_SIZE}).empty());
  EXPECT_EQ(deliveries({frame}, {WM_MOVE}).size(), 1u);
}

TEST_F(PaintTest, HidingExposesTheWindowsUnderneathAndShowingInvalidatesTheWindow) {
  HWND back = popup(0, 0, 800, 600);
  HWND c = child(back, 0, 0, 800, 600);
  HWND box = popup(100, 100, 200, 200, back, 0);
  hb->run_until_idle();
  ShowWindow(box, SW_SHOWNA);
  EXPECT_EQ(bounds(hb->update_region(box)), (plat::Rect{0, 0, 200, 200}));
  // Showing the box covers part of the child, which gives the child nothing to repaint.
  EXPECT_TRUE(hb->update_region(c).is_empty());
  hb->run_until_idle();
  ShowWindow(box, SW_HIDE);
  // The child fills the background, so the uncovered area falls to it, in its own coordinates.
  EXPECT_EQ(bounds(hb->update_region(c)), (plat::Rect{100, 100, 300, 300}));
  EXPECT_TRUE(hb->erase_pending(c));
}

TEST_F(PaintTest, CoveredWindowsGetNothingToPaint) {
  HWND back = popup(0, 0, 800, 600);
  HWND over = popup(0, 0, 800, 600);
  hb->run_until_idle();
  InvalidateRect(back, nullptr, TRUE);
  // An invalidation keeps only the visible part of a window, and none of this one shows.
  EXPECT_TRUE(hb->update_region(back).is_empty());
  (void)over;
}

TEST_F(PaintTest, ParentWithoutClipChildrenInvalidatesOverlappingChildren) {
  HWND preview = popup(0, 0, 200, 200);
  HWND button = child(preview, 10, 10, 20, 20);
  HWND clipping = popup(300, 0, 200, 200, nullptr, WS_VISIBLE | WS_CLIPCHILDREN);
  HWND inner = child(clipping, 10, 10, 20, 20);
  hb->run_until_idle();
  // This parent may draw over its button, so the button has to be painted again. The one with
  // WS_CLIPCHILDREN leaves its child's area alone, and `inner` stays valid.
  InvalidateRect(preview, nullptr, TRUE);
  InvalidateRect(clipping, nullptr, TRUE);
  EXPECT_FALSE(hb->update_region(button).is_empty());
  EXPECT_TRUE(hb->update_region(inner).is_empty());
}

TEST_F(PaintTest, OwnDcIsTheSameHandleForGetDcAndBeginPaint) {
  HWND w = popup(0, 0, 100, 100, nullptr, WS_VISIBLE, "TESTOWNDC");
  HWND plain = popup(200, 0, 100, 100);
  HDC a = GetDC(w);
  ReleaseDC(w, a);
  // The class has its own DC, so the handle outlives ReleaseDC and the same one comes back, also
  // from BeginPaint below.
  HDC b = GetDC(w);
  EXPECT_EQ(a, b);
  InvalidateRect(w, nullptr, FALSE);
  PAINTSTRUCT ps;
  EXPECT_EQ(BeginPaint(w, &ps), a);
  EndPaint(w, &ps);
  HDC p = GetDC(plain);
  EXPECT_NE(p, nullptr);
  EXPECT_NE(p, a);
  ReleaseDC(plain, p);
}

TEST_F(PaintTest, OwnDcKeepsItsAttributesAndItsClipReturnsAfterThePaint) {
  HWND w = popup(0, 0, 100, 100, nullptr, WS_VISIBLE, "TESTOWNDC");
  hb->run_until_idle();
  HDC dc = GetDC(w);
  // Set outside any paint; it must survive both the release and the BeginPaint below.
  SetROP2(dc, R2_NOT);
  ReleaseDC(w, dc);
  RECT small{10, 10, 20, 20};
  InvalidateRect(w, &small, FALSE);
  PAINTSTRUCT ps;
  HDC painted = BeginPaint(w, &ps);
  EXPECT_EQ(GetROP2(painted), R2_NOT);
  RECT clip;
  GetClipBox(painted, &clip);
  // During the paint the clip is narrowed to the update region, 20 - 10 = 10 wide. After EndPaint
  // it is the whole client width of 100 again.
  EXPECT_EQ(clip.right - clip.left, 10);
  EndPaint(w, &ps);
  GetClipBox(GetDC(w), &clip);
  EXPECT_EQ(clip.right - clip.left, 100);
  // A common DC starts from the defaults every time.
  HWND plain = popup(200, 0, 100, 100);
  HDC common = GetDC(plain);
  SetROP2(common, R2_NOT);
  ReleaseDC(plain, common);
  common = GetDC(plain);
  EXPECT_EQ(GetROP2(common), R2_COPYPEN);
  ReleaseDC(plain, common);
}

TEST_F(PaintTest, WindowDcGeometryClipsSiblingsAboveChildrenAndTopLevelsAbove) {
  HWND back = popup(0, 0, 800, 600, nullptr, WS_VISIBLE | WS_CLIPCHILDREN);
  HWND title = child(back, 0, 0, 800, 78);
  HWND table = child(back, 49, 60, 700, 400);  // below the title where they overlap
  HWND box = popup(100, 100, 100, 100, back);
  auto g = plat::window_dc_geometry(table, false);
  ASSERT_TRUE(g.valid);
  EXPECT_EQ(g.origin, (plat::Point{49, 60}));
  // The title covers y 0 to 78 and the table starts at 60, so they overlap from 60 to 78: y 70 is
  // hidden and y 80 shows. The points are in the same space as the origin, not relative to the
  // table.
  EXPECT_FALSE(g.visible.contains(60, 70));   // under the title
  EXPECT_TRUE(g.visible.contains(60, 80));
  EXPECT_FALSE(g.visible.contains(150, 150));  // under the box
  auto gb = plat::window_dc_geometry(back, false);
  EXPECT_FALSE(gb.visible.contains(10, 10));   // clip children
  // Below the table's end at 460 and left of its edge at 49, so no child covers this point.
  EXPECT_TRUE(gb.visible.contains(10, 500));
  // Only a difference between two readings matters: a changed value tells that geometry computed
  // earlier may be out of date.
  auto epoch = plat::window_geometry_epoch();
  ShowWindow(box, SW_HIDE);
  EXPECT_NE(plat::window_geometry_epoch(), epoch);
  EXPECT_TRUE(plat::window_dc_geometry(table, false).visible.contains(150, 150));
  DestroyWindow(back);
  // Destroying the background takes the table with it; a dead handle gives an invalid result.
  EXPECT_FALSE(plat::window_dc_geometry(table, false).valid);
  (void)title;
}

TEST_F(PaintTest, AFramedWindowThatPaintsByValidatingEndsTheDrain) {
  // Created without WS_VISIBLE, so the hook is in place before the first paint.
  HWND panel = popup(0, 0, 200, 200, nullptr, WS_DLGFRAME);
  int paints = 0;
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (h == panel && m == WM_PAINT) {
      ++paints;
      // This call ends the request. Without it the update region would stay filled and
      // run_until_idle would keep getting paints.
      ValidateRect(h, nullptr);
      r = 0;
      // Returning true marks the message as handled with the result in `r`, so default painting
      // does not run.
      return true;
    }
    return false;
  };
  ShowWindow(panel, SW_SHOWNA);
  hb->run_until_idle();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(hb->pixel(0, 100), 0xC0C0C0u);  // the frame came from the layer
}

TEST_F(PaintTest, PaletteMessagesComeOnlyFromTheTestHook) {
  HWND back = popup(0, 0, 800, 600);
  HWND box = popup(10, 10, 100, 100, back);
  hb->run_until_idle();
  EXPECT_TRUE(deliveries({}, {WM_QUERYNEWPALETTE, WM_PALETTECHANGED}).empty());
  hb->send_palette_messages(back);
  // The query reaches only the box, the window on top, although `back` is passed in. The change
  // notice then goes to both, the upper one first.
  expect_sequence(deliveries({}, {WM_QUERYNEWPALETTE, WM_PALETTECHANGED}),
                  {{box, WM_QUERYNEWPALETTE}, {box, WM_PALETTECHANGED}, {back, WM_PALETTECHANGED}});
}

}  // namespace
}  // namespace wmtest
