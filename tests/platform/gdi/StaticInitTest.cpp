#include <gtest/gtest.h>

#include "win32/gdi.h"

namespace {

// Like the program's static surfaces: a memory DC "from the screen's" made and drawn into before main.
struct StaticSurface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ original = nullptr;
  bool drew = false;
  StaticSurface() {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, 16, 16);
    original = SelectObject(dc, bitmap);
    drew = PatBlt(dc, 0, 0, 16, 16, WHITENESS) == TRUE;
  }
  ~StaticSurface() {
    // After main: the layer must still be there.
    SelectObject(dc, original);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

StaticSurface early;

}  // namespace

TEST(StaticInitTest, MemoryDcMadeBeforeMainWorks) {
  ASSERT_TRUE(early.dc);
  ASSERT_TRUE(early.bitmap);
  EXPECT_TRUE(early.drew);
  EXPECT_EQ(GetCurrentObject(early.dc, OBJ_BITMAP), early.bitmap);
  BITMAP bm{};
  ASSERT_TRUE(GetObject(early.bitmap, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 16);
}
