// Where the framebuffer's blocks lie on the window's surface, and the pointer's way back.

#include "backend/sdl/Placement.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  int width, height, surface_w, surface_h, scale;
  int origin_x, origin_y;
  plat::Rect visible;
};

TEST(Placement, BlocksAreCentredAndOnlyWholeOnesShow) {
  const Case cases[] = {
      {"exact fit", 800, 600, 800, 600, 1, 0, 0, {0, 0, 800, 600}},
      {"scale 2 on 4K", 1920, 1080, 3840, 2160, 2, 0, 0, {0, 0, 1920, 1080}},
      {"odd display at scale 2: one pixel column left over", 800, 600, 1601, 1200, 2, 0, 0, {0, 0, 800, 600}},
      {"larger window: centred", 800, 600, 1000, 700, 1, 100, 50, {0, 0, 800, 600}},
      {"smaller window: cut at whole blocks", 800, 600, 1597, 1200, 2, -1, 0, {1, 0, 799, 600}},
  };
  for (const Case& c : cases) {
    const plat::Placement p = plat::Placement::centred(c.width, c.height, c.surface_w, c.surface_h, c.scale);
    EXPECT_EQ(p.origin_x, c.origin_x) << c.what;
    EXPECT_EQ(p.origin_y, c.origin_y) << c.what;
    EXPECT_EQ(p.visible, c.visible) << c.what;
    const plat::Rect all = p.blocks(p.visible);
    EXPECT_GE(all.left, 0) << c.what;
    EXPECT_LE(all.right, c.surface_w) << c.what;
  }
}

TEST(Placement, EverySurfacePixelOfABlockMapsBackToItsPixelAndAWarpLandsInside) {
  for (int scale = 1; scale <= 4; ++scale) {
    const plat::Placement p = plat::Placement::centred(50, 40, 50 * scale + 7, 40 * scale + 3, scale);
    for (int y = 0; y < 40; y += 13)
      for (int x = 0; x < 50; x += 7) {
        const plat::Rect block = p.blocks({x, y, x + 1, y + 1});
        for (int j = block.top; j < block.bottom; ++j)
          for (int i = block.left; i < block.right; ++i)
            ASSERT_EQ(p.to_framebuffer(i, j), (plat::Point{x, y})) << "scale " << scale;
        const plat::Point warp = p.to_surface(x, y);
        EXPECT_TRUE(block.contains(warp.x, warp.y)) << "scale " << scale;
      }
    // The margins map outside the framebuffer (the backend clamps them to its edge).
    EXPECT_LT(p.to_framebuffer(0, 0).x, 0);
  }
}

}  // namespace
