// Activation, foreground, focus, enabling, capture and its change notices.

#include "WmFixture.h"

namespace wmtest {
namespace {

class ActivationTest : public WmTest {};

TEST_F(ActivationTest, OwnedWindowsStayAboveTheirOwnerWhenItIsRaised) {
  HWND back = popup(0, 0, 800, 600);
  HWND box = popup(60, 78, 300, 300, back);
  HWND other = popup(0, 0, 50, 50);
  EXPECT_EQ(GetTopWindow(nullptr), other);
  // Raising the owner takes its box along and keeps it on top, so the order changes from `other`
  // first to box, back, other.
  SetForegroundWindow(back);
  EXPECT_EQ(GetTopWindow(nullptr), box);
  EXPECT_EQ(GetWindow(box, GW_HWNDNEXT), back);
  EXPECT_EQ(GetWindow(back, GW_HWNDNEXT), other);
}

TEST_F(ActivationTest, ShowingWithActivationRaisesABoxAboveItsSiblings) {
  HWND back = popup(0, 0, 800, 600);
  // A style of 0 creates both boxes hidden, so that the calls below decide how each is shown.
  HWND box1 = popup(60, 78, 300, 300, back, 0);
  HWND box2 = popup(70, 88, 300, 300, back, 0);
  SetWindowPos(box2, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  // SWP_NOZORDER keeps the call itself from restacking, so box1 gets above box2 only through the
  // activation that this call, unlike the one before, does not suppress. The point (100, 100)
  // tested below lies inside both boxes.
  SetWindowPos(box1, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  EXPECT_EQ(GetActiveWindow(), box1);
  EXPECT_EQ(WindowFromPoint({100, 100}), box1);
  // Shown without activation keeps its place.
  SetWindowPos(box2, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW | SWP_NOACTIVATE);
  SetWindowPos(box2, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  EXPECT_EQ(WindowFromPoint({100, 100}), box1);
}

TEST_F(ActivationTest, ForegroundOnTheDisabledOwnerThenDestroyMovesNothing) {
  HWND back = popup(0, 0, 800, 600);
  HWND other = popup(700, 0, 100, 100);
  HWND dialog = popup(100, 100, 300, 200, back);
  // The usual state under a modal dialog: the owner is disabled while the dialog stays active.
  EnableWindow(back, FALSE);
  ASSERT_EQ(GetActiveWindow(), dialog);
  hb->clear_trace();
  SetForegroundWindow(back);  // the close handler does this before destroying
  EXPECT_EQ(GetActiveWindow(), back);
  // The dialog is no longer active at this point, so its end has no activation to pass on. `other`
  // must not be chosen, which the empty delivery list below confirms.
  DestroyWindow(dialog);
  EXPECT_EQ(GetActiveWindow(), back);
  EXPECT_EQ(GetFocus(), back);
  EXPECT_EQ(GetTopWindow(nullptr), back);
  EXPECT_TRUE(deliveries({other}, {WM_ACTIVATE, WM_SETFOCUS}).empty());
  // Keys go nowhere while the owner is still disabled.
  hb->text("x");
  hb->run_until_idle();
  EXPECT_TRUE(deliveries({back}, {WM_CHAR}).empty());
  EnableWindow(back, TRUE);
  EXPECT_EQ(GetActiveWindow(), back);
  hb->text("y");
  hb->run_until_idle();
  // Only the "y" arrives: the "x" typed while the owner was disabled was dropped, not held back.
  EXPECT_EQ(deliveries({back}, {WM_CHAR}).size(), 1u);
}

TEST_F(ActivationTest, HidingTheActiveWindowActivatesItsOwner) {
  HWND back = popup(0, 0, 800, 600);
  HWND other = popup(0, 0, 10, 10);
  HWND box = popup(60, 78, 300, 300, back);
  ASSERT_EQ(GetActiveWindow(), box);
  ShowWindow(box, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), back);
  // This window has no owner and its box is already hidden, so the activation goes to the
  // remaining visible top-level window.
  ShowWindow(back, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), other);
}

TEST_F(ActivationTest, FocusGivenToAChildDuringCreateSurvivesActivation) {
  HWND edit = nullptr;
  bool made = false;
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
    // child() sends its own WM_CREATE through this same hook. `made` has to be set before that
    // call, or the hook would create children without end.
    if (m == WM_CREATE && !made) {
      made = true;
      edit = child(h, 20, 160, 225, 24);
      SetFocus(edit);
    }
    return false;
  };
  HWND msgwnd = popup(100, 100, 500, 300, nullptr, WS_VISIBLE | WS_DLGFRAME);
  EXPECT_EQ(GetActiveWindow(), msgwnd);
  // Activating a window normally gives it the focus itself. Here the focus is already on a child,
  // and the activation must leave it there.
  EXPECT_EQ(GetFocus(), edit);
}

TEST_F(ActivationTest, ClickOnAnInactiveWindowActivatesAndRaisesItBeforeThePress) {
  HWND back = popup(0, 0, 800, 600);
  HWND box1 = popup(100, 100, 200, 200, back);
  HWND box2 = popup(150, 150, 200, 200, back);
  HWND view = child(box1, 10, 10, 100, 100);
  ASSERT_EQ(GetActiveWindow(), box2);
  hb->clear_trace();
  // The view covers 110 to 210 on both axes and box2 starts at 150, so 115 hits the view alone.
  hb->press(115, 115);  // over box1's view, outside box2
  hb->run_until_idle();
  EXPECT_EQ(GetActiveWindow(), box1);
  EXPECT_EQ(GetWindow(box1, GW_HWNDFIRST), box1);
  // The third number is the nesting depth. The view is asked first and its default handling passes
  // the question to the parent, so box1 gets WM_MOUSEACTIVATE at depth 1. The activation is
  // finished before the press is delivered.
  expect_sequence(deliveries({box1, view}, {WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}),
                  {{view, WM_MOUSEACTIVATE, 0}, {box1, WM_MOUSEACTIVATE, 1}, {box1, WM_ACTIVATE, 0},
                   {view, WM_LBUTTONDOWN, 0}});
}

TEST_F(ActivationTest, CaptureChangeIsToldToTheLoserAfterTheChange) {
  HWND top = popup(0, 0, 400, 400);
  HWND a = child(top, 0, 0, 100, 100);
  HWND b = child(top, 100, 0, 100, 100);
  // A value that is neither null nor a real window, so a hook that did not run cannot look like a
  // correct result.
  HWND seen_capture = reinterpret_cast<HWND>(1);
  hook() = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m == WM_CAPTURECHANGED) seen_capture = GetCapture();
    return false;
  };
  // Done before the trace is cleared, so the trace starts with `a` already holding the capture.
  SetCapture(a);
  hb->clear_trace();
  SetCapture(b);
  EXPECT_EQ(seen_capture, b);
  ReleaseCapture();
  EXPECT_EQ(seen_capture, nullptr);
  ReleaseCapture();  // nothing held: nobody is told
  const auto& t = hb->trace();
  std::vector<std::pair<HWND, LPARAM>> changes;
  for (const auto& e : t)
    if (e.message == WM_CAPTURECHANGED) changes.push_back({e.hwnd, e.lparam});
  ASSERT_EQ(changes.size(), 2u);
  // The lParam names the window that gains the capture, and is 0 when it was merely released.
  EXPECT_EQ(changes[0], std::make_pair(a, reinterpret_cast<LPARAM>(b)));
  EXPECT_EQ(changes[1], std::make_pair(b, LPARAM{0}));
}

TEST_F(ActivationTest, DisablingAnAncestorReleasesTheCaptureAndAllowsANestedRelease) {
  HWND back = popup(0, 0, 800, 600);
  HWND view = child(back, 50, 50, 300, 300);
  int changed = 0, nested_ups = 0;
  bool releasing = false;
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM lp, LRESULT&) {
    if (h != view) return false;
    if (m == WM_CAPTURECHANGED) {
      ++changed;
      // Sent from inside the capture notice, so the hook is entered again before this call
      // returns. The lParam of -1 marks the nested release.
      SendMessage(view, WM_LBUTTONUP, 0, -1);  // the control's own nested release
    }
    // `releasing` lets the nested release run once. The capture is already gone when the notice
    // arrives, so this ReleaseCapture finds nothing to give up and `changed` stays at 1.
    if (m == WM_LBUTTONUP && lp == -1 && !releasing) {
      releasing = true;
      ++nested_ups;
      ReleaseCapture();
    }
    return false;
  };
  SetCapture(view);
  // Activation moving to a new window does not release it.
  HWND video = popup(0, 0, 800, 600, back);
  EXPECT_EQ(GetCapture(), view);
  // The view itself stays enabled; it loses the capture because its parent is disabled.
  EnableWindow(back, FALSE);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(nested_ups, 1);
  (void)video;
}

TEST_F(ActivationTest, CompletingDropLosesTheCaptureInsideItsOwnButtonUp) {
  HWND back = popup(0, 0, 800, 600, nullptr, WS_VISIBLE | WS_MAXIMIZE | WS_DLGFRAME);
  HWND table = child(back, 49, 78, 700, 400);
  HWND video = nullptr;
  int drag_mode = 0;
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM lp, LRESULT&) {
    if (h != table) return false;
    if (m == WM_LBUTTONDOWN) {
      drag_mode = 1;
      SetCapture(table);
    } else if (m == WM_LBUTTONUP && lp != -1 && drag_mode == 1) {
      // The last piece joins: the completion clip opens and disables the background.
      video = popup(0, 0, 800, 600, back);
      // Takes the capture from the table at once. drag_mode is still 1 then, so the notice handler
      // sends its nested release before this call returns. Clearing drag_mode first would suppress
      // that release.
      EnableWindow(back, FALSE);
      drag_mode = 0;
      // The capture is already lost here, so no second WM_CAPTURECHANGED follows.
      ReleaseCapture();
    } else if (m == WM_CAPTURECHANGED && drag_mode == 1) {
      SendMessage(table, WM_LBUTTONUP, 0, -1);  // the nested release at (-1, -1)
    }
    return false;
  };
  hb->press(300, 300);
  hb->run_until_idle();
  // Drops the press from the trace, so the sequence below holds only what the release caused.
  hb->clear_trace();
  hb->release(300, 300);
  hb->run_until_idle();
  expect_sequence(deliveries({table}, {WM_LBUTTONUP, WM_CAPTURECHANGED}),
                  {{table, WM_LBUTTONUP, 0}, {table, WM_CAPTURECHANGED, 1}, {table, WM_LBUTTONUP, 2}});
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetActiveWindow(), video);
}

TEST_F(ActivationTest, DestroyingTheCaptureWindowTellsItFirst) {
  HWND top = popup(0, 0, 400, 400);
  HWND c = child(top, 0, 0, 100, 100);
  SetCapture(c);
  hb->clear_trace();
  DestroyWindow(top);
  // The parent is destroyed, not the capture window itself. The child still hears of the loss
  // while it exists, ahead of its own WM_DESTROY.
  expect_sequence(deliveries({c}, {WM_CAPTURECHANGED, WM_DESTROY}), {{c, WM_CAPTURECHANGED}, {c, WM_DESTROY}});
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ActivationTest, DisablingTheFocusOwnerRemovesTheFocus) {
  HWND top = popup(0, 0, 400, 400);
  HWND edit = child(top, 0, 0, 100, 20);
  SetFocus(edit);
  // The edit is not disabled itself, but a focus inside a disabled parent is removed too.
  EnableWindow(top, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EnableWindow(top, TRUE);
  EXPECT_EQ(GetFocus(), nullptr);  // enabling gives nothing back by itself
}

}  // namespace
}  // namespace wmtest
