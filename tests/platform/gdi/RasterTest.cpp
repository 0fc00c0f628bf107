/*
 * Checks the software blitter by two means: its fast row loops against its slow reference path on
 * random input, and both small transfers and stretches against results worked out by hand. Helpers
 * fill a Surface, wrap it in a DrawTarget that carries the clip, and read the pixels back after
 * bit_blt, stretch_blt or fill_region has run. The random test shows that the two paths agree, not
 * that they are right; the hand-made cases after it pin down operation codes, colour conversion,
 * clipping, overlap and sampling. Each test builds its own surfaces, so no state passes between
 * tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "gdi/Raster.h"
#include "gdi/RowConverter.h"
#include "win32/gdi.h"

using namespace plat;

namespace {

constexpr PixelFormat ALL_FORMATS[] = {PixelFormat::Indexed1, PixelFormat::Indexed4, PixelFormat::Indexed8,
                                       PixelFormat::Rgb555,   PixelFormat::Rgb565,   PixelFormat::Bgr24,
                                       PixelFormat::Bgrx32};
// Destinations of the random test: the formats whose pixels fill whole bytes. The 1-bit and 4-bit
// formats take part there as sources only.
constexpr PixelFormat BYTE_FORMATS[] = {PixelFormat::Indexed8, PixelFormat::Rgb555, PixelFormat::Rgb565,
                                        PixelFormat::Bgr24, PixelFormat::Bgrx32};
// Every operation the program or the layer issues, and one general code for the minterm walk.
constexpr DWORD ROPS[] = {SRCCOPY,   SRCAND,    SRCINVERT, SRCPAINT,  NOTSRCCOPY, DSTINVERT,
                          BLACKNESS, WHITENESS, PATCOPY,   PATINVERT, SRCERASE,   0x00B8074A};

// The colour table is random too, so a conversion that skips the table shows up as a wrong colour.
std::unique_ptr<Surface> random_surface(std::mt19937& rng, int w, int h, PixelFormat format) {
  auto s = std::make_unique<Surface>(w, h, format);
  for (auto& c : s->colors())
    c = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())};
  // Shifting a 32-bit value by 32 is undefined, so 32-bit formats get their mask directly. For 4
  // bits the mask is 15, for 24 bits 0xFFFFFF.
  std::uint32_t mask = bits_per_pixel(format) == 32 ? ~0u : (1u << bits_per_pixel(format)) - 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->set_pixel_raw(x, y, static_cast<std::uint32_t>(rng()) & mask);
  return s;
}

// The target only points at the surface, which has to outlive it. The clip covers the full
// surface; a test that wants another replaces it.
DrawTarget whole(Surface& s) {
  DrawTarget t;
  t.surface = &s;
  t.clip = Region(Rect{0, 0, s.width(), s.height()});
  return t;
}

// Raw values are compared instead of colours: two entries of a table may hold the same colour, and
// a wrong index would then go unseen. Reading by pixel also leaves row padding out of the
// comparison.
std::vector<std::uint32_t> raw_pixels(const Surface& s) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) out.push_back(s.pixel_raw(x, y));
  return out;
}

// A clip with a hole and a notch, so the row loops see several rectangles per band.
Region ragged_clip(const Surface& s) {
  Region clip(Rect{0, 0, s.width(), s.height()});
  clip.subtract(Rect{5, 4, 11, 9});
  clip.subtract(Rect{0, 0, 3, 2});
  return clip;
}

}  // namespace

TEST(RasterTest, FastPathsMatchTheReferenceOnRandomTransfers) {
  // A fixed seed repeats the same generator sequence on every run, so a failure can be reproduced.
  // Adding or removing a call to rng changes the input of all later rounds.
  std::mt19937 rng(1234);
  for (PixelFormat from : ALL_FORMATS)
    for (PixelFormat to : BYTE_FORMATS)
      for (DWORD rop : ROPS)
        for (int round = 0; round < 3; ++round) {
          // A width of 16 ends 24-bit rows exactly at a 4-byte boundary.
          auto src = random_surface(rng, round == 0 ? 16 : 17, 13, from);
          auto fast = random_surface(rng, 19, 15, to);
          // The reference starts as an exact copy, colour table included, because most operations
          // mix in what the destination already holds. Blit, stretch and fill then run in turn on
          // the same pair, each starting from the result of the one before.
          Surface reference(19, 15, to);
          reference.colors() = fast->colors();
          for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 19; ++x) reference.set_pixel_raw(x, y, fast->pixel_raw(x, y));
          // Left runs from -8 to 21 and top from -8 to 17 on a 19 x 15 surface, with widths of 0
          // to 24 and heights of 0 to 19. Empty, partly outside and wholly outside rectangles all
          // can occur.
          Rect r = Rect::from_size(static_cast<int>(rng() % 30) - 8, static_cast<int>(rng() % 26) - 8,
                                   static_cast<int>(rng() % 25), static_cast<int>(rng() % 20));
          // The source origin runs from -4 to 19 and from -4 to 15, so the source rectangle may
          // begin before or beyond the 16 or 17 x 13 source.
          Point sp{static_cast<int>(rng() % 24) - 4, static_cast<int>(rng() % 20) - 4};
          std::uint32_t pattern = rng() & 0xFFFFFF;
          DrawTarget a = whole(*fast), b = whole(reference);
          a.clip = b.clip = ragged_clip(*fast);
          bit_blt(a, r, src.get(), sp, rop, pattern, RasterPath::Fast);
          bit_blt(b, r, src.get(), sp, rop, pattern, RasterPath::Reference);
          ASSERT_EQ(raw_pixels(*fast), raw_pixels(reference))
              << "blit from " << static_cast<int>(from) << " to " << static_cast<int>(to) << " rop " << std::hex << rop;

          // Negative sizes mirror and zero sizes draw nothing: w is -8 to 31, h is -6 to 23, sw is
          // -4 to 19 and sh is -4 to 15. Both paths have to agree on these as well.
          int w = static_cast<int>(rng() % 40) - 8, h = static_cast<int>(rng() % 30) - 6;
          int sw = static_cast<int>(rng() % 24) - 4, sh = static_cast<int>(rng() % 20) - 4;
          stretch_blt(a, r.left, r.top, w, h, *src, sp.x, sp.y, sw, sh, rop, pattern, RasterPath::Fast);
          stretch_blt(b, r.left, r.top, w, h, *src, sp.x, sp.y, sw, sh, rop, pattern, RasterPath::Reference);
          ASSERT_EQ(raw_pixels(*fast), raw_pixels(reference)) << "stretch from " << static_cast<int>(from) << " to "
                                                              << static_cast<int>(to) << " rop " << std::hex << rop;

          // GDI's binary raster operations are numbered from 1 to 16, hence the 1 added to the
          // remainder.
          int rop2 = 1 + static_cast<int>(rng() % 16);
          Region area(r);
          fill_region(a, area, pattern, rop2, RasterPath::Fast);
          fill_region(b, area, pattern, rop2, RasterPath::Reference);
          ASSERT_EQ(raw_pixels(*fast), raw_pixels(reference)) << "fill rop2 " << rop2;
        }
}

// The low four bits of F0, CC and AA do not matter alone: across a byte the three values run
// through all eight combinations of source, destination and pattern bits, so each expected value
// is a full truth table. SRCERASE is source and not destination, F0 & 33 = 30; PATINVERT is AA ^
// CC = 66.
TEST(RasterTest, RasterOperationsCombineSourceDestinationAndPattern) {
  struct Case {
    DWORD rop;
    std::uint32_t expected;
  };
  // Source 0xF0F0F0, destination 0xCCCCCC, pattern 0xAAAAAA.
  const Case cases[] = {
      {SRCCOPY, 0xF0F0F0},    {SRCAND, 0xC0C0C0},    {SRCINVERT, 0x3C3C3C}, {SRCPAINT, 0xFCFCFC},
      {NOTSRCCOPY, 0x0F0F0F}, {DSTINVERT, 0x333333}, {BLACKNESS, 0x000000}, {WHITENESS, 0xFFFFFF},
      {PATCOPY, 0xAAAAAA},    {PATINVERT, 0x666666}, {SRCERASE, 0x303030},
  };
  for (const Case& c : cases) {
    Surface src(1, 1, PixelFormat::Bgrx32), dst(1, 1, PixelFormat::Bgrx32);
    src.set_pixel_rgb(0, 0, 0xF0F0F0);
    dst.set_pixel_rgb(0, 0, 0xCCCCCC);
    DrawTarget t = whole(dst);
    bit_blt(t, {0, 0, 1, 1}, &src, {0, 0}, c.rop, 0xAAAAAA);
    EXPECT_EQ(dst.pixel_rgb(0, 0), c.expected) << std::hex << c.rop;
  }
}

// Five-bit channels widen by repeating their top bits: raw 0x0010 is blue 16, and 16 * 8 + 16 / 4
// = 132 = 0x84, while 31 becomes a full 255. The top byte of a Bgrx32 pixel is not part of the
// colour, so 0xAB123456 reads as 0x123456.
TEST(RasterTest, FormatsDecodeAndConvertToTrueColour) {
  struct Case {
    PixelFormat format;
    std::uint32_t raw;
    std::uint32_t rgb;
  };
  const Case cases[] = {
      {PixelFormat::Rgb555, 0x7FFF, 0xFFFFFF},     {PixelFormat::Rgb555, 0x7C00, 0xFF0000},
      {PixelFormat::Rgb555, 0x03E0, 0x00FF00},     {PixelFormat::Rgb555, 0x0010, 0x000084},
      {PixelFormat::Rgb565, 0xF800, 0xFF0000},     {PixelFormat::Rgb565, 0x07E0, 0x00FF00},
      {PixelFormat::Rgb565, 0x001F, 0x0000FF},     {PixelFormat::Bgr24, 0x123456, 0x123456},
      {PixelFormat::Bgrx32, 0xAB123456, 0x123456}, {PixelFormat::Indexed8, 3, 0x0A141E},
      {PixelFormat::Indexed4, 3, 0x0A141E},        {PixelFormat::Indexed1, 1, 0x0A141E},
  };
  for (const Case& c : cases) {
    // The pixel under test is the last of the last row, so a wrong row stride or a wrong bit
    // position within a packed byte would miss it.
    Surface src(3, 2, c.format);
    if (is_indexed(c.format)) src.colors()[c.raw] = {0x0A, 0x14, 0x1E};
    src.set_pixel_raw(2, 1, c.raw);
    for (PixelFormat to : {PixelFormat::Bgrx32, PixelFormat::Bgr24}) {
      Surface dst(3, 2, to);
      DrawTarget t = whole(dst);
      bit_blt(t, {0, 0, 3, 2}, &src, {0, 0}, SRCCOPY, std::nullopt);
      EXPECT_EQ(dst.pixel_rgb(2, 1), c.rgb) << static_cast<int>(c.format) << " raw " << std::hex << c.raw;
    }
  }
  // Into 16 bits the channels are cut to their top bits.
  Surface from(1, 1, PixelFormat::Bgrx32), to(1, 1, PixelFormat::Rgb565);
  // 0xFF8408 shows one value per channel: 255 >> 3 = 31, 132 >> 2 = 33 and 8 >> 3 = 1. Green keeps
  // six bits, the others five.
  from.set_pixel_rgb(0, 0, 0xFF8408);
  DrawTarget t = whole(to);
  bit_blt(t, {0, 0, 1, 1}, &from, {0, 0}, SRCCOPY, std::nullopt);
  EXPECT_EQ(to.pixel_raw(0, 0), (31u << 11) | (33u << 5) | 1u);
}

TEST(RasterTest, TransfersAreClippedAtEveryEdgeAndStayAligned) {
  Surface src(10, 10, PixelFormat::Bgrx32);
  // Every source pixel gets its own value and none is 0, so a pixel shifted by one is noticed and
  // 0 in the destination means untouched.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) src.set_pixel_rgb(x, y, static_cast<std::uint32_t>(0x100 * y + x + 1));
  // Destination positions of the 10 x 10 block, and source origins partly outside the source.
  struct Case {
    Point at;
    Point from;
  };
  const Case cases[] = {{{-5, -5}, {0, 0}}, {{25, -5}, {0, 0}},   {{-5, 15}, {0, 0}},  {{25, 15}, {0, 0}},
                        {{10, -9}, {0, 0}}, {{-9, 10}, {0, 0}},   {{10, 10}, {-3, 0}}, {{10, 10}, {0, -4}},
                        {{10, 10}, {6, 7}}, {{-100, 500}, {0, 0}}};
  for (const Case& c : cases) {
    Surface dst(30, 20, PixelFormat::Bgrx32);
    DrawTarget t = whole(dst);
    bit_blt(t, Rect::from_size(c.at.x, c.at.y, 10, 10), &src, c.from, SRCCOPY, std::nullopt);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) {
        // Maps each destination pixel back to its source pixel. With the block at (-5, -5),
        // destination (0, 0) must show source (5, 5). With origin (-3, 0) and the block at (10,
        // 10), columns 10 to 12 stay 0 and column 13 shows source column 0.
        int sx = x - c.at.x + c.from.x, sy = y - c.at.y + c.from.y;
        bool inside = x - c.at.x >= 0 && x - c.at.x < 10 && y - c.at.y >= 0 && y - c.at.y < 10 && sx >= 0 && sx < 10 &&
                      sy >= 0 && sy < 10;
        ASSERT_EQ(dst.pixel_rgb(x, y), inside ? src.pixel_rgb(sx, sy) : 0u) << x << "," << y;
      }
  }
}

// Row 1 starts as 1 to 8. A plain left-to-right copy would read pixels it has just written and
// smear the first value along the row; the right result is 1, 1, 2, up to 7. With Indexed4, moving
// by one pixel also crosses the halves of a byte.
TEST(RasterTest, OverlappingTransfersWithinOneSurfaceReadTheOriginal) {
  for (PixelFormat format : {PixelFormat::Bgrx32, PixelFormat::Bgr24, PixelFormat::Rgb565, PixelFormat::Indexed4}) {
    Surface s(8, 2, format);
    for (int x = 0; x < 8; ++x) s.set_pixel_raw(x, 1, static_cast<std::uint32_t>(x + 1));
    DrawTarget t = whole(s);
    bit_blt(t, {1, 1, 8, 2}, &s, {0, 1}, SRCCOPY, std::nullopt);  // one to the right
    bit_blt(t, {0, 0, 8, 1}, &s, {0, 1}, SRCCOPY, std::nullopt);  // one row up
    for (int x = 1; x < 8; ++x) EXPECT_EQ(s.pixel_raw(x, 1), static_cast<std::uint32_t>(x)) << static_cast<int>(format);
    for (int x = 1; x < 8; ++x) EXPECT_EQ(s.pixel_raw(x, 0), static_cast<std::uint32_t>(x)) << static_cast<int>(format);
  }
}

TEST(RasterTest, StretchingTakesThePixelUnderEachCentre) {
  Surface src(4, 1, PixelFormat::Indexed8);
  for (int i = 0; i < 4; ++i) {
    // Colour i has red 10 * (i + 1), so dividing by 10 below gives 1 to 4 for source pixels 0 to
    // 3, and 0 is left for pixels that were not drawn.
    src.colors()[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(10 * (i + 1)), 0, 0};
    src.set_pixel_raw(i, 0, static_cast<std::uint32_t>(i));
  }
  auto row = [&](int x, int w, int sx, int sw) {
    Surface dst(8, 1, PixelFormat::Bgrx32);
    DrawTarget t = whole(dst);
    stretch_blt(t, x, 0, w, 1, src, sx, 0, sw, 1, SRCCOPY, std::nullopt);
    std::vector<int> out;
    for (int x = 0; x < 8; ++x) out.push_back(static_cast<int>(dst.pixel_rgb(x, 0) >> 16) / 10);
    return out;
  };
  // Pixel i of w takes source pixel floor((i + 0.5) * sw / w). Here i = 2 gives 2.5 * 4 / 8 =
  // 1.25, source pixel 1, shown as 2. Shrinking to two takes 0.5 * 2 = 1 and 1.5 * 2 = 3, shown as
  // 2 and 4.
  EXPECT_EQ(row(0, 8, 0, 4), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));  // enlarge
  EXPECT_EQ(row(0, 2, 0, 4), (std::vector<int>{2, 4, 0, 0, 0, 0, 0, 0}));  // shrink
  EXPECT_EQ(row(0, 3, 0, 4), (std::vector<int>{1, 3, 4, 0, 0, 0, 0, 0}));
  EXPECT_EQ(row(5, -4, 0, 4), (std::vector<int>{0, 4, 3, 2, 1, 0, 0, 0}));   // mirrored: [x + w, x)
  EXPECT_EQ(row(0, 4, 4, -4), (std::vector<int>{4, 3, 2, 1, 0, 0, 0, 0}));   // mirrored source
  EXPECT_EQ(row(0, 8, -2, 4), (std::vector<int>{0, 0, 0, 0, 1, 1, 2, 2}));   // source partly outside
  // Clipping must not restart the sampling: the first visible pixel is number 6 of 16, and 6.5 * 4
  // / 16 = 1.6 picks source pixel 1, shown as 2.
  EXPECT_EQ(row(-6, 16, 0, 4), (std::vector<int>{2, 2, 3, 3, 3, 3, 4, 4}));  // clipped, sampled as a whole
}

TEST(RasterTest, IndexedSourcesConvertThroughTheirColourTable) {
  Surface src(2, 1, PixelFormat::Indexed8);
  src.colors()[7] = {1, 2, 3};
  src.set_pixel_raw(1, 0, 7);
  Surface true_colour(1, 1, PixelFormat::Bgrx32);
  RowConverter to32(src, true_colour);
  EXPECT_EQ(to32.raw_for(7), 0x010203u);
  // Into an indexed surface the nearest colour of its table is taken.
  Surface dst(2, 1, PixelFormat::Indexed8);
  // The match need not be exact: (0, 2, 4) is one off (1, 2, 3) in red and in blue, and index 200
  // is still expected.
  dst.colors()[200] = {0, 2, 4};
  DrawTarget t = whole(dst);
  bit_blt(t, {0, 0, 2, 1}, &src, {0, 0}, SRCCOPY, std::nullopt);
  EXPECT_EQ(dst.pixel_raw(1, 0), 200u);
}
