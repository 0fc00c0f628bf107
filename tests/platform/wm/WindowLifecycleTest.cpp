// Creation and destruction sequences, handles, Z-order at creation, data slots.

#include <cstdio>

#include "WmFixture.h"

namespace wmtest {
namespace {

// Pins down the message order when windows are made and destroyed, and the state of handles,
// Z-order, focus, text and extra bytes around it. Several tests install a hook that sees messages
// before DefWindowProc, to record them, answer them or call back into the window layer from inside
// a handler. The hooks capture test locals by reference, so they must not run after the test body;
// WmTest::TearDown removes them.
class WindowLifecycleTest : public WmTest {};

TEST_F(WindowLifecycleTest, CreationSendsCreateThenSizeBeforeReturning) {
  HWND during_create = nullptr;
  LPARAM first_size = 0;
  hook() = [&](HWND h, UINT m, WPARAM wp, LPARAM lp, LRESULT&) {
    if (m == WM_CREATE) during_create = h;
    if (m == WM_SIZE && wp == SIZE_RESTORED && !first_size) first_size = lp;
    return false;
  };
  HWND w = popup(10, 20, 300, 200, nullptr, WS_VISIBLE | WS_DLGFRAME);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(during_create, w);  // the handle is valid inside WM_CREATE
  // The dialog frame takes 3 pixels on each side: 300 - 6 = 294 and 200 - 6 = 194.
  EXPECT_EQ(first_size, MAKELPARAM(294, 194));
  // The last number is the nesting depth. WM_SETFOCUS is at 1 because the default handling of
  // WM_ACTIVATE sets the focus, so it is sent from inside that message.
  expect_sequence(deliveries({w}, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS}),
                  {{w, WM_NCCREATE, 0}, {w, WM_CREATE, 0}, {w, WM_SIZE, 0}, {w, WM_MOVE, 0},
                   {w, WM_SHOWWINDOW, 0}, {w, WM_ACTIVATE, 0}, {w, WM_SETFOCUS, 1}});
  EXPECT_EQ(GetActiveWindow(), w);
  EXPECT_EQ(GetFocus(), w);
}

TEST_F(WindowLifecycleTest, MaximisedFramedWindowHasItsClientExactlyOnTheScreen) {
  std::vector<WPARAM> sizes;
  hook() = [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT&) {
    if (m == WM_SIZE) sizes.push_back(wp);
    return false;
  };
  HWND w = popup(0, 0, 100, 100, nullptr, WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE | WS_DLGFRAME);
  // The window is first sized as given and then maximised, so a program sees two WM_SIZE messages
  // during creation.
  EXPECT_EQ(sizes, (std::vector<WPARAM>{SIZE_RESTORED, SIZE_MAXIMIZED}));
  RECT r, c;
  GetWindowRect(w, &r);
  GetClientRect(w, &c);
  // The 3-pixel frame hangs over the screen edges, which leaves a client area of exactly 800 x 600
  // at the origin.
  EXPECT_EQ(r.left, -3);
  EXPECT_EQ(r.top, -3);
  EXPECT_EQ(r.right, 803);
  EXPECT_EQ(r.bottom, 603);
  EXPECT_EQ(c.right, 800);
  EXPECT_EQ(c.bottom, 600);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  EXPECT_TRUE(IsZoomed(w));
}

TEST_F(WindowLifecycleTest, CreateAnsweringMinusOneDestroysInsideTheCall) {
  HWND created = nullptr;
  bool destroyed_inside = false;
  bool in_create = false;
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (m == WM_CREATE) {
      // Kept here because CreateWindowEx returns null, and the checks below need the handle.
      created = h;
      r = -1;
      return true;
    }
    if (m == WM_DESTROY) destroyed_inside = !in_create;
    return false;
  };
  HWND w = popup(0, 0, 50, 50);
  EXPECT_EQ(w, nullptr);
  EXPECT_TRUE(destroyed_inside);
  EXPECT_FALSE(IsWindow(created));
  // WM_SIZE is among the messages searched for but not among those expected: a refused window must
  // not get one.
  expect_sequence(deliveries({created}, {WM_CREATE, WM_SIZE, WM_DESTROY, WM_NCDESTROY}),
                  {{created, WM_CREATE}, {created, WM_DESTROY}, {created, WM_NCDESTROY}});
}

TEST_F(WindowLifecycleTest, DestructionOrderOwnedFirstThenParentBeforeChildren) {
  HWND owner = popup(0, 0, 400, 400);
  HWND kid = child(owner, 10, 10, 50, 50, 7);
  HWND owned = popup(50, 50, 100, 100, owner);
  HWND owned_kid = child(owned, 0, 0, 10, 10);
  bool kid_alive_in_owner_destroy = false;
  LRESULT kid_answer = 0;
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (m == WM_DESTROY && h == owner) {
      kid_alive_in_owner_destroy = IsWindow(kid);
      // The child must still exist and run its procedure while its parent handles WM_DESTROY;
      // programs read their controls at that point.
      kid_answer = SendMessage(kid, WM_USER + 900, 0, 0);
    }
    if (m == WM_USER + 900) {
      r = 42;
      return true;
    }
    return false;
  };
  hb->clear_trace();
  ASSERT_TRUE(DestroyWindow(owner));
  // The owned popup is finished, children included, before the owner gets its first message.
  // Within one tree WM_DESTROY goes from parent to child, and WM_NCDESTROY from child to parent.
  expect_sequence(deliveries({owner, kid, owned, owned_kid}, {WM_DESTROY, WM_NCDESTROY}),
                  {{owned, WM_DESTROY}, {owned_kid, WM_DESTROY}, {owned_kid, WM_NCDESTROY}, {owned, WM_NCDESTROY},
                   {owner, WM_DESTROY}, {kid, WM_DESTROY}, {kid, WM_NCDESTROY}, {owner, WM_NCDESTROY}});
  EXPECT_TRUE(kid_alive_in_owner_destroy);
  EXPECT_EQ(kid_answer, 42);
  for (HWND h : {owner, kid, owned, owned_kid}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowLifecycleTest, WindowDestroyingItsParentFromItsOwnHandlerIsSafe) {
  HWND parent = popup(0, 0, 200, 200);
  HWND button = child(parent, 0, 0, 20, 20, 10);
  // Starts at -1 so that the 0 checked below can come only from the send to the dead window.
  LRESULT after = -1;
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (h == button && m == WM_USER + 1) {
      SendMessage(parent, WM_CLOSE, 0, 0);  // default handling destroys the parent and this window
      // This window is gone now: further messages to it do nothing and answer 0.
      after = SendMessage(button, WM_USER + 2, 0, 0);
      SetWindowText(button, "dead");
      InvalidateRect(button, nullptr, TRUE);
    }
    // For the outer message this passes a handle that is already dead on to DefWindowProc, which
    // has to cope with it.
    return false;
  };
  SendMessage(button, WM_USER + 1, 0, 0);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(IsWindow(button));
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_EQ(SendMessage(button, WM_USER + 3, 0, 0), 0);
}

TEST_F(WindowLifecycleTest, WindowCreatedDuringAnotherWindowsDestroyStaysActive) {
  HWND video = popup(0, 0, 800, 600);
  HWND next = nullptr;
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
    // The new window becomes active while the old one is still being destroyed. The rest of that
    // destruction must not hand activation or focus to another window. Testing for the old handle
    // keeps the hook from creating more windows.
    if (h == video && m == WM_DESTROY) next = popup(0, 0, 800, 600);
    return false;
  };
  DestroyWindow(video);
  ASSERT_TRUE(IsWindow(next));
  EXPECT_EQ(GetActiveWindow(), next);
  EXPECT_EQ(GetFocus(), next);
}

TEST_F(WindowLifecycleTest, HandlesAreNeverReused) {
  HWND first = popup(0, 0, 10, 10);
  DestroyWindow(first);
  HWND second = popup(0, 0, 10, 10);
  // A stale handle must stay dead; if the number were given out again, late messages would reach
  // an unrelated window.
  EXPECT_NE(first, second);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(SendMessage(first, WM_USER, 0, 0), 0);
}

TEST_F(WindowLifecycleTest, NewChildrenGoToTheBottomAndDlgItemFindsTheTopmostMatch) {
  HWND parent = popup(0, 0, 400, 400);
  HWND tab = child(parent, 0, 0, 100, 30, 300);
  // Has the same id and corner as the first child, so lookups by id and by point both depend on
  // the Z-order.
  HWND thumb = child(parent, 0, 0, 100, 100, 300);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), tab);
  EXPECT_EQ(GetWindow(tab, GW_HWNDNEXT), thumb);
  EXPECT_EQ(GetDlgItem(parent, 300), tab);
  EXPECT_EQ(GetDlgCtrlID(thumb), 300);
  EXPECT_EQ(GetParent(thumb), parent);
  // The earlier child lies above where they overlap.
  EXPECT_EQ(WindowFromPoint({5, 5}), tab);
  // The upper child ends at y 30, so at y 50 just the lower one is left.
  EXPECT_EQ(WindowFromPoint({5, 50}), thumb);
}

TEST_F(WindowLifecycleTest, OwnedPopupsParentIsTheOwnerAndNewTopLevelWindowsGoOnTop) {
  HWND back = popup(0, 0, 800, 600);
  HWND box = popup(60, 78, 300, 300, back);
  HWND full = popup(0, 0, 800, 600, back);
  EXPECT_EQ(GetParent(box), back);
  EXPECT_EQ(GetTopWindow(nullptr), full);
  // All three windows cover this point, since the box spans 60 to 360 across and 78 to 378 down;
  // the newest one must win.
  EXPECT_EQ(WindowFromPoint({100, 100}), full);
}

TEST_F(WindowLifecycleTest, UserDataTextAndPointerSizedExtraSlots) {
  // SetUp registers this class with 16 extra bytes, which makes two pointer-sized slots at offsets
  // 0 and 8.
  HWND w = CreateWindowEx(0, "TESTDBL", "Velmora", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 0);
  int local = 0;
  SetWindowLongPtr(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&local));
  EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&local));
  for (int slot = 0; slot < 2; ++slot) EXPECT_EQ(GetWindowLongPtr(w, slot * 8), 0);
  SetWindowLongPtr(w, 8, reinterpret_cast<LONG_PTR>(&local));
  EXPECT_EQ(GetWindowLongPtr(w, 8), reinterpret_cast<LONG_PTR>(&local));
  EXPECT_EQ(GetWindowLongPtr(w, 0), 0);
  // Eight bytes from offset 9 would end at 17, so the read is refused with 0.
  EXPECT_EQ(GetWindowLongPtr(w, 9), 0);  // would reach past the 16 bytes
  char text[8];
  EXPECT_EQ(GetWindowText(w, text, sizeof text), 7);
  EXPECT_STREQ(text, "Velmora");
  // The size counts the terminator: 4 leaves room for three characters, and the return value
  // leaves the terminator out.
  EXPECT_EQ(GetWindowText(w, text, 4), 3);
  EXPECT_STREQ(text, "Vel");
}

TEST_F(WindowLifecycleTest, WindowTextGoesThroughTheProcedure) {
  HWND preview = popup(0, 0, 10, 10);
  std::string stored;
  hook() = [&](HWND h, UINT m, WPARAM wp, LPARAM lp, LRESULT& r) {
    // The hook sees messages for every test window, so others are left to the default handling.
    if (h != preview) return false;
    if (m == WM_SETTEXT) {
      stored = reinterpret_cast<const char*>(lp);
      r = TRUE;
      return true;
    }
    if (m == WM_GETTEXT) {
      // For WM_GETTEXT wp is the buffer size with the terminator, which is how snprintf counts
      // too.
      std::snprintf(reinterpret_cast<char*>(lp), wp, "%s", stored.c_str());
      r = 0;  // fills the buffer but answers 0: the caller sees 0
      return true;
    }
    return false;
  };
  EXPECT_TRUE(SetWindowText(preview, "Tigre"));
  EXPECT_EQ(stored, "Tigre");
  char buf[24];
  EXPECT_EQ(GetWindowText(preview, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "Tigre");
}

TEST_F(WindowLifecycleTest, TheDesktopsCloseRequestClosesTheMainWindow) {
  HWND back = popup(0, 0, 800, 600);
  HWND box = popup(10, 10, 100, 100, back);
  ASSERT_EQ(GetActiveWindow(), box);
  hb->clear_trace();
  // Stands for the desktop asking the program to close. The request must go to the owner at the
  // back, not to the active box, and WM_CLOSE must be sent just once.
  plat::post_quit();
  hb->run_until_idle();
  EXPECT_FALSE(IsWindow(back));
  auto closes = deliveries({back, box}, {WM_CLOSE});
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].hwnd, back);
}

TEST_F(WindowLifecycleTest, RegisteringAClassTwiceFails) {
  WNDCLASS wc{};
  wc.lpfnWndProc = test_proc;
  wc.lpszClassName = "testwnd";  // names match without case
  // SetUp has already registered TESTWND, so this must be refused with 0.
  EXPECT_EQ(RegisterClass(&wc), 0);
}

}  // namespace
}  // namespace wmtest
