// The SetWindowPos flag combinations the program uses, each checked for what it must and must not
// change.

#include "WmFixture.h"

namespace wmtest {
namespace {

// Runs one SetWindowPos call per table row on the middle window of a three-window stack, then
// compares visibility, activation, Z-order, rectangle and WM_SIZE count with the row. The call
// passes the same target, 200,150 and 120x90, in every row, so the flags and the starting
// visibility alone decide what changes.
struct PosCase {
  const char* name;
  bool start_visible;
  UINT flags;
  bool visible;
  bool active;   // the box is the active window afterwards
  bool on_top;   // the box lies above the other box afterwards
  RECT rect;     // the box's window rectangle afterwards
  int sizes;     // WM_SIZE messages sent
};

class SetWindowPosTest : public WmTest, public ::testing::WithParamInterface<PosCase> {};

TEST_P(SetWindowPosTest, DoesExactlyWhatItsFlagsSay) {
  const PosCase& c = GetParam();
  HWND back = popup(0, 0, 800, 600);
  HWND box = popup(60, 78, 300, 300, back, c.start_visible ? WS_VISIBLE : 0);
  HWND other = popup(70, 88, 300, 300, back);
  ASSERT_EQ(GetActiveWindow(), other);
  // Drops the creation messages, so that a WM_SIZE sent while the windows were made is not
  // counted.
  hb->clear_trace();
  SetWindowPos(box, nullptr, 200, 150, 120, 90, c.flags);
  EXPECT_EQ(IsWindowVisible(box) != FALSE, c.visible);
  EXPECT_EQ(GetActiveWindow() == box, c.active);
  bool above = false;
  // Walks the top-level windows from the top down; whichever of the two turns up first is the
  // higher one.
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == box) {
      above = true;
      break;
    }
    if (h == other) break;
  }
  EXPECT_EQ(above, c.on_top);
  RECT r;
  GetWindowRect(box, &r);
  EXPECT_TRUE(EqualRect(&r, &c.rect)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  EXPECT_EQ(static_cast<int>(deliveries({box}, {WM_SIZE}).size()), c.sizes);
}

// Makes the call ignore its coordinates and its insert-after argument. Activation still raises the
// box, as the first row expects.
constexpr UINT KEEP = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;

INSTANTIATE_TEST_SUITE_P(
    Cases, SetWindowPosTest,
    ::testing::Values(
        PosCase{"show_and_activate_box", false, KEEP | SWP_SHOWWINDOW, true, true, true, {60, 78, 360, 378}, 0},
        PosCase{"hide_without_activation", true, KEEP | SWP_HIDEWINDOW | SWP_NOACTIVATE, false, false, false,
                {60, 78, 360, 378}, 0},
        PosCase{"show_without_activation_keeps_place", false, KEEP | SWP_SHOWWINDOW | SWP_NOACTIVATE, true, false,
                false, {60, 78, 360, 378}, 0},
        PosCase{"resize_in_place", true, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE, true, false, false,
                {60, 78, 180, 168}, 1},
        PosCase{"drag_without_notice", true, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING, true,
                false, false, {200, 150, 500, 450}, 0},
        PosCase{"move_and_size", true, SWP_NOZORDER | SWP_NOACTIVATE, true, false, false, {200, 150, 320, 240}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wmtest
