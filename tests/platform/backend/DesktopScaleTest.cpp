// The interface scale from what the desktop tells, and the 800 x 600 the program keeps.

#include "backend/sdl/DesktopScale.h"

#include <gtest/gtest.h>

namespace {

struct Clue {
  const char* what;
  plat::DesktopClues clues;
  int scale;
};

TEST(DesktopScale, TheCompositorFirstThenGdkScaleThenTheDpi) {
  const Clue cases[] = {
      {"nothing known", {1, nullptr, 0}, 1},
      {"a plain 96 dpi display", {1, nullptr, 96}, 1},
      {"144 dpi is not yet twice", {1, nullptr, 144}, 1},
      {"Xft.dpi 192", {1, nullptr, 192}, 2},
      {"288 dpi", {1, nullptr, 288}, 3},
      {"GDK_SCALE", {1, "2", 96}, 2},
      {"GDK_SCALE over the dpi", {1, "1", 192}, 1},
      {"a malformed GDK_SCALE is ignored", {1, "2x", 0}, 1},
      {"GDK_SCALE 0 is ignored", {1, "0", 192}, 2},
      {"an empty GDK_SCALE is ignored", {1, "", 0}, 1},
      {"the compositor's output scale", {2, "1", 96}, 2},
      {"an absurd dpi stays bounded", {1, nullptr, 96000}, plat::MAX_SCALE},
  };
  for (const Clue& c : cases) EXPECT_EQ(plat::desktop_scale(c.clues), c.scale) << c.what;
}

TEST(DesktopScale, AFittedScaleLeavesAtLeast800x600) {
  EXPECT_EQ(plat::fitted_scale(2, 3840, 2160), 2);
  EXPECT_EQ(plat::fitted_scale(3, 3840, 2160), 3);
  EXPECT_EQ(plat::fitted_scale(4, 3840, 2160), 3);   // 960 x 540 would be too low
  EXPECT_EQ(plat::fitted_scale(2, 1920, 1080), 1);   // 960 x 540
  EXPECT_EQ(plat::fitted_scale(2, 1600, 1200), 2);
  EXPECT_EQ(plat::fitted_scale(2, 640, 480), 1);     // too small even unscaled: never below 1
}

TEST(DesktopScale, XftDpiIsReadFromTheResourceDatabase) {
  EXPECT_EQ(plat::xft_dpi(nullptr), 0);
  EXPECT_EQ(plat::xft_dpi(""), 0);
  EXPECT_EQ(plat::xft_dpi("Xft.dpi:\t192\n"), 192);
  EXPECT_EQ(plat::xft_dpi("Xcursor.size:\t24\nXft.dpi:\t144\nXft.hinting:\t1\n"), 144);
  EXPECT_EQ(plat::xft_dpi("Xcursor.size:\t24\nXft.dpi:\t288"), 288);  // the last line without its end
  EXPECT_EQ(plat::xft_dpi("Xft.dpi:\tlarge\n"), 0);
  EXPECT_EQ(plat::xft_dpi("MyXft.dpi:\t192\n"), 0);
}

}  // namespace
