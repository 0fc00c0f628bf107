/*
 * Covers how GDI objects live, are selected and go away. Selecting an object returns the one it
 * replaces, and that handle is what restores the DC later. Deletion depends on the kind: a
 * selected bitmap refuses it, a selected pen postpones it, and a stock object ignores it. Handles
 * of deleted objects must fail and not reach another object.
 */
#include <gtest/gtest.h>

#include "GdiTestSupport.h"

using namespace gdi_test;

TEST(ObjectTest, MemoryDcStartsWithTheMonochromeBitmapAndStockObjects) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ first = GetCurrentObject(dc, OBJ_BITMAP);
  BITMAP bm{};
  ASSERT_TRUE(GetObject(first, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
  // Selecting returns the previous object, so a surface can restore its original.
  HBITMAP mine = CreateCompatibleBitmap(dc, 4, 4);
  EXPECT_EQ(SelectObject(dc, mine), first);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), mine);
  EXPECT_EQ(SelectObject(dc, first), mine);
  EXPECT_TRUE(DeleteObject(mine));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(ObjectTest, SelectedBitmapIsNotDeletedAndBelongsToOneDc) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(a, 4, 4);
  HGDIOBJ original = SelectObject(a, bitmap);
  // Deletion is refused while the bitmap is selected, and the bitmap stays usable.
  EXPECT_FALSE(DeleteObject(bitmap));
  BITMAP bm{};
  EXPECT_TRUE(GetObject(bitmap, sizeof bm, &bm));
  EXPECT_EQ(SelectObject(b, bitmap), nullptr);  // already in another DC
  // The refused deletion and the refused second selection must leave the first DC able to draw.
  EXPECT_TRUE(PatBlt(a, 0, 0, 4, 4, WHITENESS));
  SelectObject(a, original);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), 0);  // stale handle
  EXPECT_EQ(SelectObject(a, bitmap), nullptr);
  DeleteDC(a);
  DeleteDC(b);
}

TEST(ObjectTest, DeletingADcLetsItsBitmapGo) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  SelectObject(dc, bitmap);
  // The original bitmap is not put back first: deleting the DC itself ends the selection, so the
  // bitmap can then be deleted.
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(ObjectTest, SelectedPenDeletedGoesWhenDeselected) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HGDIOBJ old = SelectObject(dc, pen);
  EXPECT_EQ(old, GetStockObject(BLACK_PEN));
  // For a pen the call succeeds at once, but the object lives on until the DC lets go of it.
  EXPECT_TRUE(DeleteObject(pen));
  LOGPEN lp{};
  EXPECT_TRUE(GetObject(pen, sizeof lp, &lp));  // still alive under the DC
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  // The old handle is still returned, though the pen is destroyed by this very call, so it is good
  // only for comparison.
  EXPECT_EQ(SelectObject(dc, old), pen);
  EXPECT_EQ(GetObject(pen, sizeof lp, &lp), 0);
  DeleteDC(dc);
}

TEST(ObjectTest, StockObjectsSurviveDeletion) {
  for (int id : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_PALETTE}) {
    HGDIOBJ stock = GetStockObject(id);
    ASSERT_TRUE(stock) << id;
    // The call reports success but leaves the object alone, so code may delete a brush or pen
    // without asking whether it is stock.
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_EQ(GetStockObject(id), stock);
    // A null buffer asks only for the size, and a nonzero answer shows the object still exists.
    EXPECT_NE(GetObject(stock, 0, nullptr), 0) << id;
  }
  EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(ObjectTest, PalettesAreRecords) {
  // LOGPALETTE already contains one entry, so 15 more make room for 16.
  alignas(4) unsigned char block[sizeof(LOGPALETTE) + 15 * sizeof(PALETTEENTRY)] = {};
  auto* lp = reinterpret_cast<LOGPALETTE*>(block);
  lp->palVersion = 0x300;
  lp->palNumEntries = 16;
  for (int i = 0; i < 16; ++i) lp->palPalEntry[i] = {static_cast<BYTE>(i), 0, static_cast<BYTE>(255 - i), 0};
  HPALETTE palette = CreatePalette(lp);
  ASSERT_TRUE(palette);
  WORD count = 0;
  // For a palette GetObject yields just the entry count, a 2-byte WORD.
  EXPECT_EQ(GetObject(palette, sizeof count, &count), 2);
  EXPECT_EQ(count, 16);
  PALETTEENTRY entries[16];
  EXPECT_EQ(GetPaletteEntries(palette, 0, 16, entries), 16u);
  // Entry 3 was filled with red 3 and blue 255 - 3 = 252.
  EXPECT_EQ(entries[3].peRed, 3);
  EXPECT_EQ(entries[3].peBlue, 252);

  Canvas canvas(2, 1);
  canvas.fill(0x00123456);
  HPALETTE first = SelectPalette(canvas.dc(), palette, TRUE);
  EXPECT_EQ(first, GetStockObject(DEFAULT_PALETTE));
  // A true-colour surface has no palette entries to remap, so the result is 0.
  EXPECT_EQ(RealizePalette(canvas.dc()), 0u);
  EXPECT_EQ(canvas.at(1, 0), 0x123456u);  // pixels never change
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PAL), palette);
  // The default palette goes back before the new one is deleted.
  EXPECT_EQ(SelectPalette(canvas.dc(), first, TRUE), palette);
  EXPECT_TRUE(DeleteObject(palette));
}

TEST(ObjectTest, DeviceCapsDescribeTheDisplay) {
  HDC dc = CreateCompatibleDC(nullptr);
  // The depth follows the run configuration, so a test that changes it has to restore it for this
  // to hold.
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  // A display without a palette must say so twice: no palette entries here and no RC_PALETTE bit
  // below.
  EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 0);
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHBLT, 0);
  EXPECT_TRUE(GdiFlush());
  DeleteDC(dc);
}
