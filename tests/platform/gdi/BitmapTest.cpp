/*
 * Exercises bitmap creation, the format probe and the transfers between device-independent rows
 * and device contexts. Many tests store raw bytes, blit or draw them into a 32-bit Canvas and read
 * the colour back, so one way of reading serves several source formats. Row order matters
 * throughout: a positive height stores the bottom row first, a negative one the top row first. The
 * display format comes from the shared run configuration, which DepthScope changes for the length
 * of a scope.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "GdiTestSupport.h"
#include "base/RunConfig.h"

using namespace gdi_test;

namespace {

// The depth the run reports decides the format of compatible bitmaps.
class DepthScope {
 public:
  // The old configuration is copied before the new one is set, and the destructor puts it back
  // even when a failed ASSERT leaves the test early. Without that, later tests in the process
  // would see the wrong depth.
  explicit DepthScope(int depth) : m_saved(plat::run_config()) {
    plat::RunConfig config = m_saved;
    config.depth = depth;
    plat::set_run_config(config);
  }
  ~DepthScope() { plat::set_run_config(m_saved); }

 private:
  plat::RunConfig m_saved;
};

struct ProbeAnswer {
  BITMAPINFOHEADER header;
  DWORD masks[3];
};

// The program's probe: a zeroed 1064-byte block, header size 40, 1 plane, bit count 0, asked twice.
ProbeAnswer probe(HDC dc, HBITMAP bitmap) {
  // Behind the 40-byte header this leaves 1024 bytes, room for 256 colour entries of 4 bytes. The
  // alignment is needed because the bytes are used as a BITMAPINFO.
  alignas(4) unsigned char block[1064] = {};
  auto* info = reinterpret_cast<BITMAPINFO*>(block);
  info->bmiHeader.biSize = 40;
  info->bmiHeader.biPlanes = 1;
  // With null bits and a bit count of 0 the first call fills in the header. The second call then
  // finds a real bit count and can add the masks or colour table, so the block must not be cleared
  // in between.
  EXPECT_NE(GetDIBits(dc, bitmap, 0, 1, nullptr, info, DIB_RGB_COLORS), 0);
  EXPECT_NE(GetDIBits(dc, bitmap, 0, 1, nullptr, info, DIB_RGB_COLORS), 0);
  ProbeAnswer answer;
  answer.header = info->bmiHeader;
  // The masks lie directly behind the 40-byte header, where a colour table would otherwise start.
  std::memcpy(answer.masks, block + 40, sizeof answer.masks);
  return answer;
}

}  // namespace

TEST(BitmapTest, FormatProbeDescribesTheDisplayFormat) {
  struct Case {
    int depth;
    WORD bits;
    DWORD compression;
    DWORD masks[3];
  };
  const Case cases[] = {{32, 32, BI_BITFIELDS, {0x00FF0000, 0x0000FF00, 0x000000FF}},
                        {16, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}},
                        {24, 24, BI_RGB, {0, 0, 0}}};
  for (const Case& c : cases) {
    // The depth has to be in place before the DC and the bitmap are made, since the compatible
    // bitmap takes its format from it.
    DepthScope depth(c.depth);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 60, 40);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.depth);
    ProbeAnswer a = probe(dc, bitmap);
    EXPECT_EQ(a.header.biWidth, 60);
    EXPECT_EQ(a.header.biHeight, 40);
    EXPECT_EQ(a.header.biBitCount, c.bits);
    EXPECT_EQ(a.header.biCompression, c.compression);
    // Rows are padded to whole 32-bit units. At 24 bits, 60 pixels take 1440 bits, or 45 units of
    // 4 bytes: 180 bytes a row and 7200 for 40 rows.
    EXPECT_EQ(a.header.biSizeImage, static_cast<DWORD>((60 * c.bits + 31) / 32 * 4 * 40));
    // A BI_RGB answer carries no masks, so the 24-bit case has nothing to compare here.
    if (c.compression == BI_BITFIELDS) {
      EXPECT_EQ(a.masks[0], c.masks[0]);
      EXPECT_EQ(a.masks[1], c.masks[1]);
      EXPECT_EQ(a.masks[2], c.masks[2]);
    }
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}

TEST(BitmapTest, ProbedHeaderMakesTheDragCompositeSection) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP probe_bitmap = CreateCompatibleBitmap(dc, 8, 8);
  alignas(4) unsigned char block[1064] = {};
  auto* info = reinterpret_cast<BITMAPINFO*>(block);
  info->bmiHeader.biSize = 40;
  info->bmiHeader.biPlanes = 1;
  GetDIBits(dc, probe_bitmap, 0, 1, nullptr, info, DIB_RGB_COLORS);
  GetDIBits(dc, probe_bitmap, 0, 1, nullptr, info, DIB_RGB_COLORS);
  // The probed header keeps its format and gets new dimensions. The image size still describes the
  // 8 x 8 bitmap, so it is zeroed, which is allowed for uncompressed formats.
  info->bmiHeader.biWidth = 300;
  info->bmiHeader.biHeight = 200;
  info->bmiHeader.biSizeImage = 0;
  void* bits = nullptr;
  HBITMAP composite = CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(composite);
  ASSERT_TRUE(bits);
  BITMAP bm{};
  // For a DIB section GetObject also reports the pixel address, which must be the one handed out
  // at creation.
  ASSERT_EQ(GetObject(composite, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bm.bmBits, bits);
  DeleteObject(composite);
  DeleteObject(probe_bitmap);
  DeleteDC(dc);
}

TEST(BitmapTest, DibSectionRowsFollowTheSignOfTheHeight) {
  for (int sign : {1, -1}) {
    Info info = dib_info(4, 3 * sign, 32);
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, section);
    PatBlt(dc, 1, 0, 1, 1, WHITENESS);  // top row
    auto* p = static_cast<std::uint32_t*>(bits);
    // With height 3 the top row is stored last, as memory row 2; with height -3 it is row 0.
    int top_row = sign > 0 ? 2 : 0;
    EXPECT_EQ(p[top_row * 4 + 1] & 0xFFFFFF, 0xFFFFFFu);
    // This is the opposite row, the one that would have turned white if the order were reversed.
    EXPECT_EQ(p[(2 - top_row) * 4 + 1], 0u);
    // What the program writes is what GDI reads, without a flush.
    p[top_row * 4 + 3] = 0x00123456;
    Canvas out(4, 3);
    BitBlt(out.dc(), 0, 0, 4, 3, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(out.at(3, 0), 0x123456u);
    // The section is deselected first because a bitmap still selected into a DC is not deleted.
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
  }
}

TEST(BitmapTest, DibSectionsOfEveryFormatConvertToTheDisplay) {
  struct Case {
    int bits;
    DWORD compression;
    DWORD masks[3];
    std::uint32_t stored;  // the value written for pixel 1 of the top row
    std::uint32_t rgb;
  };
  // The same 16 bits read differently by format: plain BI_RGB means 5-5-5, where 0x7C00 is full
  // red, while the 5-6-5 masks give green six bits, 0x07E0. A full channel has to widen to 0xFF,
  // not to 0xF8.
  const Case cases[] = {
      {8, BI_RGB, {}, 5, 0x102030},
      {16, BI_RGB, {}, 0x7C00, 0xFF0000},
      {16, BI_BITFIELDS, {0x7C00, 0x03E0, 0x001F}, 0x03E0, 0x00FF00},
      {16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, 0x07E0, 0x00FF00},
      {24, BI_RGB, {}, 0xA1B2C3, 0xA1B2C3},
      {32, BI_BITFIELDS, {0x00FF0000, 0x0000FF00, 0x000000FF}, 0x00C0FFEE, 0xC0FFEE},
      {32, BI_RGB, {}, 0x00ABCDEF, 0xABCDEF},
  };
  for (const Case& c : cases) {
    Info info = dib_info(3, -2, c.bits, c.compression);
    // Bit-field masks occupy the place right behind the header, so they go into the first three
    // extra entries.
    if (c.compression == BI_BITFIELDS) std::memcpy(info.extra, c.masks, sizeof c.masks);
    if (c.bits == 8) info.extra[5] = 0x00102030;  // RGBQUAD: blue 0x30, green 0x20, red 0x10
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(section) << c.bits;
    auto* row = static_cast<std::uint8_t*>(bits);
    // Pixel 1 starts one pixel width into the first row, which is the top one because the height
    // is negative. Only the low bytes are copied: at 24 bits 0xA1B2C3 is stored as C3, B2, A1,
    // blue first.
    std::memcpy(row + c.bits / 8, &c.stored, static_cast<std::size_t>(c.bits / 8));
    HGDIOBJ old = SelectObject(dc, section);
    Canvas out(3, 2);
    BitBlt(out.dc(), 0, 0, 3, 2, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(out.at(1, 0), c.rgb) << c.bits << " bits, compression " << c.compression;
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
  }
}

TEST(BitmapTest, UnsupportedAndImpossibleBitmapsFailCleanly) {
  HDC dc = CreateCompatibleDC(nullptr);
  Info odd = dib_info(4, 4, 32, BI_BITFIELDS);
  // These masks put red in the low byte, the reverse of the 32-bit order used elsewhere in these
  // tests.
  odd.extra[0] = 0xFF, odd.extra[1] = 0xFF00, odd.extra[2] = 0xFF0000;
  // The pointer starts out non-null so that the check below proves the failed call cleared it.
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateDIBSection(dc, odd.get(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  // This asks for 10 billion pixels, more than a 32-bit count can hold, so the size must be
  // refused and not wrap round to a small one.
  EXPECT_EQ(CreateCompatibleBitmap(dc, 100000, 100000), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, -5, 10), nullptr);
  // A zero size is not an error: it yields a 1 x 1 monochrome bitmap.
  HBITMAP empty = CreateCompatibleBitmap(dc, 0, 0);
  BITMAP bm{};
  ASSERT_TRUE(GetObject(empty, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  DeleteObject(empty);
  DeleteDC(dc);
}

TEST(BitmapTest, GetDibitsReturnsColourTableAndRows) {
  Info info = dib_info(2, 2, 8);
  info.header.biClrUsed = 2;
  info.extra[0] = 0x00010203;
  info.extra[1] = 0x00FFEEDD;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
  // Two 8-bit pixels are padded to a row of 4 bytes, so index 4 is the first pixel of the second
  // stored row.
  static_cast<std::uint8_t*>(bits)[4] = 1;  // bottom-up: row 1 of memory is the top row

  // Null bits ask for the description only, and the bit count of 8 makes the colour table part of
  // the answer.
  Info table = dib_info(2, 2, 8);
  ASSERT_NE(GetDIBits(dc, section, 0, 2, nullptr, table.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(table.extra[0], 0x00010203u);
  EXPECT_EQ(table.extra[1], 0x00FFEEDDu);

  // Rows into a 24-bit top-down buffer.
  Info out = dib_info(2, -2, 24);
  // Two 24-bit pixels take 6 bytes and are padded to 8, so two rows need 16 bytes and the lower
  // row starts at index 8.
  std::uint8_t pixels[16] = {};
  EXPECT_EQ(GetDIBits(dc, section, 0, 2, pixels, out.get(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(pixels[0], 0xDD);  // top-left, blue first
  EXPECT_EQ(pixels[2], 0xFF);
  // The bottom-left pixel kept index 0, whose colour 0x010203 has blue 0x03.
  EXPECT_EQ(pixels[8], 0x03);  // bottom-left
  DeleteObject(section);
  DeleteDC(dc);
}

TEST(BitmapTest, DibToDeviceTransfersCountSourceRowsFromTheBottom) {
  // A 3 x 4 bottom-up 24-bit picture whose top-down row y is filled with colour y + 1.
  std::uint8_t picture[4 * 12] = {};
  // Three 24-bit pixels take 9 bytes, padded to 12. Only the blue byte is set, so a pixel of
  // top-down row y reads back simply as y + 1.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) picture[(3 - y) * 12 + x * 3] = static_cast<std::uint8_t>(y + 1);
  Info info = dib_info(3, 4, 24);
  Canvas out(3, 4);
  // Source rectangle (0, 1) 3 x 2 in DIB coordinates: bottom-up rows 1 and 2 = top-down rows 2 and 1.
  EXPECT_EQ(SetDIBitsToDevice(out.dc(), 0, 0, 3, 2, 0, 1, 0, 4, picture, info.get(), DIB_RGB_COLORS), 4);
  // The returned 4 counts the scans supplied, although only two of them fall inside the source
  // rectangle.
  EXPECT_EQ(out.at(0, 0), 2u);
  EXPECT_EQ(out.at(0, 1), 3u);
  EXPECT_EQ(out.at(0, 2), 0u);
  // A band of rows: scans 2 and 3 (the top two) only.
  Canvas band(3, 4);
  // The pointer addresses the first scan of the band, not of the picture, hence the offset of two
  // 12-byte rows. The band holds the top of the picture, so it lands in destination rows 0 and 1
  // and the rest stays untouched.
  EXPECT_EQ(SetDIBitsToDevice(band.dc(), 0, 0, 3, 4, 0, 0, 2, 2, picture + 2 * 12, info.get(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(band.at(0, 0), 1u);
  EXPECT_EQ(band.at(0, 1), 2u);
  EXPECT_EQ(band.at(0, 2), 0u);

  Canvas stretched(6, 8);
  EXPECT_NE(StretchDIBits(stretched.dc(), 0, 0, 6, 8, 0, 0, 3, 4, picture, info.get(), DIB_RGB_COLORS, SRCCOPY), 0);
  // Both directions are doubled, so (5, 0) comes from source pixel (2, 0) and (0, 7) from row 3,
  // which has colour 4.
  EXPECT_EQ(stretched.at(5, 0), 1u);
  EXPECT_EQ(stretched.at(0, 7), 4u);
}

TEST(BitmapTest, CreateBitmapTakesTopDownRows) {
  const std::uint32_t rows[4] = {0x00000001, 0x00000002, 0x00000003, 0x00000004};
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, rows);
  ASSERT_TRUE(bitmap);
  BITMAP bm{};
  ASSERT_TRUE(GetObject(bitmap, sizeof bm, &bm));
  EXPECT_EQ(bm.bmBitsPixel, 32);
  // A bitmap that is not a DIB section exposes no pixel address, so its contents are checked
  // through a blit.
  EXPECT_EQ(bm.bmBits, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  Canvas out(2, 2);
  BitBlt(out.dc(), 0, 0, 2, 2, dc, 0, 0, SRCCOPY);
  EXPECT_EQ(out.at(1, 0), 2u);
  EXPECT_EQ(out.at(0, 1), 3u);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  // Two colour planes are refused.
  EXPECT_EQ(CreateBitmap(2, 2, 2, 32, nullptr), nullptr);
}
