#include <gtest/gtest.h>

#include "SurfaceFixture.h"
#include "backend/headless/HeadlessBackend.h"
#include "util/geometry.h"
#include "util/invalidate_rect.h"
#include "win32/user.h"

namespace surfaces_test {
namespace {

using InvalidateRectExTest = SurfaceTest;

TEST_F(InvalidateRectExTest, InvalidatesFromThePositionToPositionPlusSize) {
  HWND hwnd = MakeWindow(50, 50, 100, 100);
  plat::HeadlessBackend& hb = *plat::HeadlessBackend::current();
  EXPECT_TRUE(InvalidateRectEx(hwnd, Vec(10, 20), Vec(30, 5), false));
  EXPECT_EQ(hb.update_region(hwnd), plat::Region(plat::Rect{10, 20, 40, 25}));
  EXPECT_FALSE(hb.erase_pending(hwnd));
  EXPECT_TRUE(InvalidateRectEx(hwnd, Vec(0, 0), Vec(1, 1), true));
  EXPECT_TRUE(hb.erase_pending(hwnd));
  DestroyWindow(hwnd);
  EXPECT_FALSE(InvalidateRectEx(hwnd, Vec(0, 0), Vec(1, 1), true));
}

}  // namespace
}  // namespace surfaces_test
