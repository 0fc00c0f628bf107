/*
 * Checks DrawDibDraw with small palette pictures and hand-packed blocks drawn into a Canvas.
 * Picture gives its pixels distinct colours, so one value read back tells which source pixel
 * landed there. The tests cover source coordinates, scaling, clipping, bit depths and the cases
 * that must fail. A drawing handle is opened before a draw and closed after it, and a closed one
 * must be refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GdiTestSupport.h"
#include "win32/drawdib.h"

using namespace gdi_test;

namespace {

// A packed 8-bit picture of width x height whose top-down pixel (x, y) is colour index y * width + x,
// and colour i is 0x0000ii (blue = i + 1).
struct Picture {
  Info info;
  std::vector<std::uint8_t> rows;
  Picture(int width, int height, bool top_down) : info(dib_info(width, top_down ? -height : height, 8)) {
    // Rows are padded to 4 bytes, so a width of 3 also takes 4.
    int stride = (width + 3) / 4 * 4;
    rows.assign(static_cast<std::size_t>(stride * height), 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // The bottom-up form stores rows in reverse, so both forms describe the same visible
        // picture.
        int stored = top_down ? y : height - 1 - y;
        rows[static_cast<std::size_t>(stored * stride + x)] = static_cast<std::uint8_t>(y * width + x);
      }
    info.header.biClrUsed = static_cast<DWORD>(width * height);
    // Colours start at 1 so that no picture pixel looks like the zeroed canvas. The indices must
    // fit a byte and the 256 extra entries, which limits width * height to 256.
    for (int i = 0; i < width * height; ++i) info.extra[i] = static_cast<DWORD>(i + 1);
  }
  // Passing -1 for a destination or source size uses the natural size of the picture.
  BOOL draw(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    HDRAWDIB dd = DrawDibOpen();
    BOOL ok = DrawDibDraw(dd, dc, x, y, w, h, &info.header, rows.data(), sx, sy, sw, sh, 0);
    DrawDibClose(dd);
    return ok;
  }
};

}  // namespace

TEST(DrawDibTest, SourceCoordinatesCountFromTheTopWhateverTheRowOrder) {
  for (bool top_down : {false, true}) {
    Picture p(4, 3, top_down);
    Canvas c(8, 8);
    // Drawn unscaled at (1, 1), the 4 x 3 picture covers columns 1 to 4 and rows 1 to 3.
    ASSERT_TRUE(p.draw(c.dc(), 1, 1, -1, -1, 0, 0, -1, -1));
    EXPECT_EQ(c.at(1, 1), 1u) << top_down;   // index 0
    EXPECT_EQ(c.at(4, 3), 12u) << top_down;  // index 11, bottom-right
    EXPECT_EQ(c.at(5, 1), 0u);
    c.fill(0);
    // The source starts at (1, 1), index 1 * 4 + 1 = 5, so the two pixels have colours 6 and 7 in
    // either row order.
    ASSERT_TRUE(p.draw(c.dc(), 0, 0, 2, 1, 1, 1, 2, 1));
    EXPECT_EQ(c.at(0, 0), 6u);  // index 5: (1, 1)
    EXPECT_EQ(c.at(1, 0), 7u);
    EXPECT_EQ(c.at(2, 0), 0u);
    EXPECT_EQ(c.at(0, 1), 0u);
  }
}

TEST(DrawDibTest, DifferentSizesStretchNearestNeighbour) {
  Picture p(4, 3, false);
  Canvas c(8, 6);
  ASSERT_TRUE(p.draw(c.dc(), 0, 0, 8, 6, 0, 0, 4, 3));
  EXPECT_EQ(c.at(0, 0), 1u);
  EXPECT_EQ(c.at(1, 1), 1u);
  EXPECT_EQ(c.at(2, 0), 2u);
  EXPECT_EQ(c.at(7, 5), 12u);
  c.fill(0);
  // The samples fall at pixel centres: column 0 reads (0 + 0.5) * 4 / 2 = 1 and column 1 reads 3,
  // giving colours 2 and 4.
  ASSERT_TRUE(p.draw(c.dc(), 0, 0, 2, 3, 0, 0, 4, 3));  // shrink horizontally: columns 1 and 3
  EXPECT_EQ(c.at(0, 0), 2u);
  EXPECT_EQ(c.at(1, 0), 4u);
  EXPECT_EQ(c.at(2, 0), 0u);
}

TEST(DrawDibTest, OutputIsClippedByTheDc) {
  Picture p(4, 3, false);
  Canvas c(6, 6);
  // Columns 0 and 1 are closed to drawing. With the picture starting at x = -1, canvas column 2
  // shows source column 3, colour 4: clipping drops pixels but does not shift the source.
  ExcludeClipRect(c.dc(), 0, 0, 2, 6);
  ASSERT_TRUE(p.draw(c.dc(), -1, 0, -1, -1, 0, 0, -1, -1));
  EXPECT_EQ(c.at(0, 0), 0u);
  EXPECT_EQ(c.at(1, 0), 0u);
  EXPECT_EQ(c.at(2, 0), 4u);
  EXPECT_EQ(c.at(3, 0), 0u);
}

TEST(DrawDibTest, PackedFormatsOfEveryDepthDraw) {
  struct Case {
    int bits;
    std::vector<std::uint8_t> row;  // one row of 2 pixels, padded
    std::uint32_t second;
  };
  // In the 4-bit row the high half of the byte is the first pixel, so 0x01 gives indices 0 and 1.
  // The 16-bit bytes 0x00, 0x7C form 0x7C00, full red.
  const Case cases[] = {
      {4, {0x01, 0, 0, 0}, 0x0000FF},  // second pixel: index 1
      {8, {0, 1, 0, 0}, 0x0000FF},
      {16, {0, 0, 0x00, 0x7C}, 0xFF0000},  // 5-5-5 without bit fields
      {24, {0, 0, 0, 0x33, 0x22, 0x11, 0, 0}, 0x112233},
      {32, {0, 0, 0, 0, 0x33, 0x22, 0x11, 0}, 0x112233},
  };
  for (const Case& c : cases) {
    // The block is laid out as a packed picture: header, then 8 bytes for two colours if the depth
    // uses a palette, then the row. Unused table bytes just stay at the end.
    std::vector<std::uint8_t> block(sizeof(BITMAPINFOHEADER) + 8 + c.row.size());
    Info info = dib_info(2, 1, c.bits);
    if (c.bits <= 8) info.header.biClrUsed = 2;
    std::memcpy(block.data(), &info.header, sizeof info.header);
    std::size_t table = c.bits <= 8 ? 8 : 0;
    if (table) {
      DWORD colors[2] = {0x00000000, 0x000000FF};
      std::memcpy(block.data() + sizeof info.header, colors, sizeof colors);
    }
    std::memcpy(block.data() + sizeof info.header + table, c.row.data(), c.row.size());
    Canvas canvas(2, 1);
    HDRAWDIB dd = DrawDibOpen();
    // Null bits: the rows follow the colour table.
    ASSERT_TRUE(DrawDibDraw(dd, canvas.dc(), 0, 0, -1, -1, reinterpret_cast<BITMAPINFOHEADER*>(block.data()), nullptr,
                            0, 0, -1, -1, 0))
        << c.bits;
    EXPECT_EQ(canvas.at(1, 0), c.second) << c.bits;
    // No palette entries need realizing, so the count is 0.
    EXPECT_EQ(DrawDibRealize(dd, canvas.dc(), TRUE), 0u);
    DrawDibClose(dd);
  }
}

TEST(DrawDibTest, ClosedHandlesAndBadPicturesFail) {
  Picture p(2, 2, false);
  Canvas c(2, 2);
  HDRAWDIB dd = DrawDibOpen();
  EXPECT_TRUE(DrawDibClose(dd));
  EXPECT_FALSE(DrawDibClose(dd));
  EXPECT_FALSE(DrawDibDraw(dd, c.dc(), 0, 0, -1, -1, &p.info.header, p.rows.data(), 0, 0, -1, -1, 0));
  HDRAWDIB live = DrawDibOpen();
  // The handle is live and the rest of the picture is valid, so only the compression can cause
  // this failure.
  p.info.header.biCompression = BI_RLE8;
  EXPECT_FALSE(DrawDibDraw(live, c.dc(), 0, 0, -1, -1, &p.info.header, p.rows.data(), 0, 0, -1, -1, 0));
  DrawDibClose(live);
}
