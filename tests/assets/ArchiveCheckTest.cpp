// Velmora.rf as the build wrote it, read through the program's archive reader and held to the
// layout table the art was drawn to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "ArchiveLayout.h"
#include "GeneratedRun.h"
#include "Palette.h"
#include "util/resource_file.h"
#include "win32/kernel.h"

namespace {

using namespace mkassets::ui;

// Checks the finished archive by copying pictures out into Picture objects and comparing their
// headers, palettes and pixels with archive_layout(), find_entry() and fixed figures. The suite
// maps the run folder, then opens the archive once for all its tests, and closes it after the
// last. load() does the copying and frees the reader's image before it returns, so tests own what
// they inspect. The directory test instead parses the raw bytes through u32(), which joins four
// little-endian bytes and needs all four to exist.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// A record as the program holds it: header, 256-entry colour area, rows from byte 1064.
struct Picture {
  BITMAPINFOHEADER header{};
  std::vector<RGBQUAD> colours;
  std::vector<std::uint8_t> rows;  // bottom-up, padded

  int width() const { return header.biWidth; }
  int height() const { return header.biHeight; }
  // Rows are padded to a multiple of four bytes: a width of 45 gives 48, while 48 stays 48. Only
  // at() should turn coordinates into offsets, since it also flips the row order; it does no
  // bounds check.
  int stride() const { return (width() + 3) & ~3; }
  // Top-down addressing, as the art was drawn.
  std::uint8_t at(int x, int y) const { return rows[static_cast<std::size_t>(height() - 1 - y) * stride() + x]; }
  // Perceived brightness of the pixel's palette colour, from 0 for black to 1 for white, because
  // the three weights add up to 1.
  double luminance(int x, int y) const {
    const RGBQUAD& c = colours[at(x, y)];
    return (0.299 * c.rgbRed + 0.587 * c.rgbGreen + 0.114 * c.rgbBlue) / 255.0;
  }
};

class ArchiveCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must come before the open: the path on the next line is a virtual one that resolves only
    // once the drive points at the run folder.
    assets_check::map_run_folder();
    OpenResourceFile("C:\\VELMORA\\Velmora.rf");
  }
  static void TearDownTestSuite() { CloseResourceFile(); }

  // Returns false, leaving `out` untouched, when the reader has no such id. The rows are filled
  // only for an 8-bit, bottom-up picture; for another format the header still reaches the caller,
  // but at() must not be used on an empty `rows`.
  static bool load(std::uint32_t id, Picture* out) {
    HIMAGE image = LoadResourceImage(id);
    if (!image) return false;
    out->header = *ImageHeader(image);
    // Takes 256 colours whatever biClrUsed says, so a pixel index of any value finds an entry.
    out->colours.assign(ImagePalette(image), ImagePalette(image) + 256);
    const std::size_t stride = (static_cast<std::size_t>(out->header.biWidth) + 3) & ~std::size_t{3};
    if (out->header.biBitCount == 8 && out->header.biHeight > 0)
      out->rows.assign(ImagePixels(image), ImagePixels(image) + stride * out->header.biHeight);
    // Header, colours and rows are copies by this point; the pointers from ImageHeader,
    // ImagePalette and ImagePixels must not be used after this call.
    GlobalFree(reinterpret_cast<HGLOBAL>(image));
    return true;
  }

  // Uses EXPECT because gtest's ASSERT macros cannot return from a function with a result. After a
  // failed load the test carries on with an empty Picture.
  static Picture picture(std::uint32_t id) {
    Picture p;
    EXPECT_TRUE(load(id, &p)) << id;
    return p;
  }

  // Expands each layout entry into its consecutive ids, so an entry with id 10 and count 3 yields
  // 10, 11 and 12.
  static std::vector<std::uint32_t> all_ids() {
    std::vector<std::uint32_t> ids;
    for (const ArchiveEntry& e : archive_layout())
      for (int k = 0; k < e.count; ++k) ids.push_back(e.id + static_cast<std::uint32_t>(k));
    return ids;
  }
};

TEST_F(ArchiveCheck, DirectoryHoldsEveryIdOfTheLayoutOnce) {
  std::ifstream in(assets_check::game_file("Velmora.rf"), std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(file.size(), 4u);
  const std::uint32_t n = u32(file, file.size() - 4);
  ASSERT_GE(file.size(), 4 + 16 * static_cast<std::size_t>(n));
  std::map<std::uint32_t, int> seen;
  for (std::uint32_t i = 0; i < n; ++i) ++seen[u32(file, file.size() - 4 - 16 * (n - i))];
  EXPECT_EQ(n, 216u);
  EXPECT_EQ(record_count(), 216);
  for (std::uint32_t id : all_ids()) EXPECT_EQ(seen[id], 1) << "id " << id;
  EXPECT_EQ(seen.size(), all_ids().size());
}

TEST_F(ArchiveCheck, EveryLanguageSeriesHasSixPictures) {
  int series = 0;
  for (const ArchiveEntry& e : archive_layout()) {
    if (!e.languages) continue;
    ++series;
    EXPECT_EQ(e.count, LANGUAGES) << e.id;
    for (int lang = 0; lang < LANGUAGES; ++lang) {
      Picture p;
      EXPECT_TRUE(load(e.id + lang, &p)) << e.id + lang;
    }
    // The two languages the program switches between carry different words.
    EXPECT_NE(picture(e.id).rows, picture(e.id + 1).rows) << e.id;
  }
  // Pins the number of series, since an entry that lost its `languages` mark would otherwise just
  // be skipped by the loop.
  EXPECT_EQ(series, 18);
}

TEST_F(ArchiveCheck, HeadersMatchTheLayout) {
  for (std::uint32_t id : all_ids()) {
    // Dereferenced without a null check because the ids come from the same table that find_entry()
    // searches.
    const ArchiveEntry& e = *find_entry(id);
    SCOPED_TRACE("id " + std::to_string(id) + ", " + e.what);
    const Picture p = picture(id);
    EXPECT_EQ(p.header.biSize, 40u);
    EXPECT_EQ(p.width(), e.width);
    EXPECT_EQ(p.height(), e.height);  // positive: bottom-up
    EXPECT_EQ(p.header.biPlanes, 1);
    EXPECT_EQ(p.header.biBitCount, 8);
    EXPECT_EQ(p.header.biCompression, 0u);
    EXPECT_EQ(p.header.biClrUsed, 256u);
    // The stored size includes row padding: a 45 x 10 picture has to say 480, not 450.
    EXPECT_EQ(p.header.biSizeImage, static_cast<DWORD>(p.stride() * p.height()));
    // A strip has to divide evenly into its frames: a Button 92 high would give three frames of 30
    // and leave two rows over. Button, Check, Rows and Sprite stack downwards, while Animated runs
    // its ten frames across.
    switch (e.layout) {
      case Layout::Button: EXPECT_EQ(e.height % 3, 0); break;
      case Layout::Check: EXPECT_EQ(e.height % 4, 0); break;
      case Layout::Animated: EXPECT_EQ(e.width % 10, 0); EXPECT_EQ(e.frames, 10); break;
      case Layout::Rows: EXPECT_EQ(e.height % e.frames, 0); break;
      case Layout::Sprite: EXPECT_EQ(e.height % 2, 0); break;
      // The zones are the heights of the three parts of one look, and the strip holds three looks:
      // zones of 10, 20 and 10 need a height of 120.
      case Layout::Scroll: EXPECT_EQ(e.height, 3 * (e.zones[0] + e.zones[1] + e.zones[2])); break;
      case Layout::Die: EXPECT_EQ(e.width, 532); EXPECT_EQ(e.height, 532); break;
      default: EXPECT_EQ(e.frames, 1); break;
    }
  }
}

TEST_F(ArchiveCheck, SizesThePlacementsOfTheScreensRequire) {
  struct Bound {
    std::uint32_t id;
    int max_frame_w, max_frame_h;
  };
  // Upper bounds set by where the screens place the pictures (frame sizes).
  const Bound bounds[] = {
    {200, 25, 46},  {600, 25, 46},  {244, 28, 108}, {2060, 318, 68}, {129, 190, 79}, {119, 39, 78},
    {112, 36, 78},  {127, 98, 104}, {115, 80, 76},  {128, 80, 76},   {225, 30, 31},  {228, 30, 31},
    {1000, 105, 46}, {184, 55, 56}, {106, 224, 170}, {197, 45, 480}, {221, 50, 480}, {223, 127, 55},
    {222, 91, 53},  {2150, 479, 53}, {147, 92, 53},  {2100, 183, 45}, {213, 80, 50},  {507, 112, 40},
    {503, 120, 40}, {700, 181, 109}, {260, 80, 104}, {2090, 800, 120}, {2130, 290, 73}, {134, 120, 154},
    {132, 80, 76},  {450, 45, 45},  {451, 45, 45},  {452, 45, 45},  {453, 45, 45}, {340, 25, 270},
  };
  // The limits apply to one frame, not to the whole strip, so a three-frame button with a limit of
  // 46 may be 138 high in the archive.
  for (const Bound& b : bounds) {
    const ArchiveEntry& e = *find_entry(b.id);
    EXPECT_LE(frame_width(e), b.max_frame_w) << b.id;
    EXPECT_LE(frame_height(e), b.max_frame_h) << b.id;
  }
  // Exact sizes the code relies on.
  EXPECT_EQ(find_entry(227)->height, 31);
  EXPECT_EQ(find_entry(2120)->width, 104);
  EXPECT_EQ(find_entry(262)->width, 44);
  EXPECT_EQ(find_entry(262)->height, 88);
  for (int i = 0; i < 6; ++i) {  // the box buttons swap their strips: same size
    EXPECT_EQ(find_entry(200 + i)->width, find_entry(600 + i)->width);
    EXPECT_EQ(find_entry(200 + i)->height, find_entry(600 + i)->height);
  }
  // Backgrounds large enough for what the windows put on them.
  EXPECT_GE(find_entry(224)->width, 605);
  EXPECT_GE(find_entry(224)->height, 305);
  // The background must reach past the far edge of a button placed at (413, 257). If picture 147
  // were 92 wide with frames 53 high, 148 would need at least 505 x 310. The pairs below follow
  // the same rule, using the frame height because only one frame shows at a time.
  EXPECT_GE(find_entry(148)->width, 413 + find_entry(147)->width);
  EXPECT_GE(find_entry(148)->height, 257 + frame_height(*find_entry(147)));
  EXPECT_GE(find_entry(214)->width, 180 + find_entry(213)->width);
  EXPECT_GE(find_entry(214)->height, 256 + frame_height(*find_entry(212)));
  EXPECT_GE(find_entry(133)->height, 290 + frame_height(*find_entry(131)));
}

TEST_F(ArchiveCheck, InterfaceArtSharesOnePaletteWithBlackAndWhiteEnds) {
  const PaletteTable& global = global_palette();
  EXPECT_EQ(global[0].r + global[0].g + global[0].b, 0);
  EXPECT_EQ(global[255].r + global[255].g + global[255].b, 3 * 255);
  for (std::uint32_t id : all_ids()) {
    // Dies are left out because their pixel values serve as labels, not as interface colours.
    if (find_entry(id)->layout == Layout::Die) continue;
    const Picture p = picture(id);
    for (int i = 0; i < 256; ++i) {
      const RGBQUAD& c = p.colours[i];
      // ASSERT ends the test at the first wrong colour; a shifted palette would otherwise report
      // nearly every entry of every picture.
      ASSERT_TRUE(c.rgbRed == global[i].r && c.rgbGreen == global[i].g && c.rgbBlue == global[i].b && c.rgbReserved == 0)
          << "id " << id << " colour " << i;
    }
  }
}

// The program copies family members into their host index by index: same depth, same colour count,
// the same colours in the same order.
TEST_F(ArchiveCheck, FamilyMembersCarryTheirHostsPalette) {
  for (const ArchiveEntry& e : archive_layout()) {
    if (e.family == Family::None) continue;
    // Loaded once for the entry, then compared with each of its members. The reserved byte is not
    // part of this comparison.
    const Picture host = picture(family_host(e.family));
    for (int k = 0; k < e.count; ++k) {
      const Picture member = picture(e.id + k);
      EXPECT_EQ(member.header.biBitCount, host.header.biBitCount) << e.id + k;
      EXPECT_EQ(member.header.biClrUsed, host.header.biClrUsed) << e.id + k;
      for (int i = 0; i < 256; ++i) {
        const RGBQUAD &a = member.colours[i], &b = host.colours[i];
        ASSERT_TRUE(a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue) << e.id + k << " colour " << i;
      }
    }
  }
}

TEST_F(ArchiveCheck, TilesRestartedAnywhereRepeatTheirLines) {
  for (const ArchiveEntry& e : archive_layout()) {
    if (e.layout != Layout::TileX && e.layout != Layout::TileY) continue;
    const Picture p = picture(e.id);
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) {
        // A TileX row must hold one index along its whole width, so drawing may start at any x
        // without a visible break; a TileY column must do the same down its height.
        const std::uint8_t first = e.layout == Layout::TileX ? p.at(0, y) : p.at(x, 0);
        ASSERT_EQ(p.at(x, y), first) << "id " << e.id << " at " << x << ", " << y;
      }
  }
}

// Across the wrap-around seam a seamless tile changes no more than between its most different
// neighbouring lines (a plank's joint, a stripe's edge).
TEST_F(ArchiveCheck, FixedOriginTilesHaveNoSeam) {
  // Mean colour change between two parallel lines, from 0 to 765 per pixel. With `columns` true, a
  // and b are x positions and i runs down; otherwise they are rows and i runs across. The byte
  // channels widen to int before subtraction, so a negative difference survives until abs().
  const auto line_step = [](const Picture& p, bool columns, int a, int b) {
    const int n = columns ? p.height() : p.width();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
      const RGBQUAD& c0 = p.colours[columns ? p.at(a, i) : p.at(i, a)];
      const RGBQUAD& c1 = p.colours[columns ? p.at(b, i) : p.at(i, b)];
      sum += std::abs(c0.rgbRed - c1.rgbRed) + std::abs(c0.rgbGreen - c1.rgbGreen) + std::abs(c0.rgbBlue - c1.rgbBlue);
    }
    return sum / n;
  };
  for (const ArchiveEntry& e : archive_layout()) {
    if (e.layout != Layout::Tile) continue;
    for (int k = 0; k < e.count; ++k) {
      const Picture p = picture(e.id + k);
      for (bool columns : {true, false}) {
        const int n = columns ? p.width() : p.height();
        double widest = 0;
        // The widest step inside the tile becomes its own yardstick, so a strongly patterned tile
        // may also change strongly at the seam.
        for (int i = 0; i + 1 < n; ++i) widest = std::max(widest, line_step(p, columns, i, i + 1));
        // Compares the last line with the first, which meet when the tile repeats. The 2 is slack:
        // with a widest inner step of 14, a seam of 16 still passes.
        EXPECT_LE(line_step(p, columns, n - 1, 0), widest + 2)
            << "id " << e.id + k << (columns ? " columns" : " rows");
      }
    }
  }
}

TEST_F(ArchiveCheck, TextAreasAreLightEnoughForBlackText) {
  // A rectangle in top-down picture coordinates, with the range its mean brightness must fall in.
  // It has to lie inside the picture, because the pixel lookup is unchecked. A maximum of 1.0 sets
  // no real upper limit.
  struct Area {
    std::uint32_t id;
    int x, y, w, h;
    double min_mean, max_mean;
    const char* what;
  };
  const Area areas[] = {
    {122, 0, 12, 76, 36, 0.55, 1.0, "clock digits"},
    {227, 0, 5, 30, 20, 0.55, 1.0, "box names"},
    {224, 410, 80, 180, 100, 0.7, 1.0, "new-game labels"},
    {224, 115, 61, 250, 160, 0.7, 1.0, "around the piece-count selector"},
    {224, 106, 193, 440, 24, 0.7, 1.0, "saved-puzzle names"},
    {148, 20, 60, 460, 190, 0.7, 1.0, "message text"},
    {214, 50, 60, 130, 30, 0.6, 1.0, "language names"},
    // Black letters (honour roll) and white ones with a black shadow (information windows).
    {160, 0, 0, 80, 80, 0.4, 0.72, "honour and information text"},
  };
  for (const Area& a : areas) {
    const Picture p = picture(a.id);
    double sum = 0;
    for (int y = a.y; y < a.y + a.h; ++y)
      for (int x = a.x; x < a.x + a.w; ++x) sum += p.luminance(x, y);
    // Only the average counts, so fine grain or a few dark pixels are tolerated as long as the
    // area as a whole stays light.
    const double mean = sum / (a.w * a.h);
    EXPECT_GE(mean, a.min_mean) << a.id << " " << a.what;
    EXPECT_LE(mean, a.max_mean) << a.id << " " << a.what;
  }
}

TEST_F(ArchiveCheck, KnobMaskCoversExactlyItsFigure) {
  const Picture p = picture(507);
  // The upper half holds the figure and the lower half its mask, so figure pixel (x, y) pairs with
  // mask pixel (x, h + y).
  const int h = p.height() / 2;
  int figure = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < p.width(); ++x) {
      const std::uint8_t mask = p.at(x, h + y);
      ASSERT_TRUE(mask == 0 || mask == 255) << x << ", " << y;
      EXPECT_EQ(p.at(x, y) == 0, mask == 255) << x << ", " << y;  // figure index 0 = transparent
      figure += mask == 0;
    }
  // The figure must fill over half the frame, which an empty or inverted mask would usually fail:
  // for 100 x 40 that means more than 2000 pixels.
  EXPECT_GT(figure, p.width() * h / 2);
}

TEST_F(ArchiveCheck, TexturePreviewFramesAreTheTextures) {
  // The strip stacks ten 100 x 100 previews. Texture 6003, for instance, must match rows 300 to
  // 399 index for index, taken from its top left corner.
  const Picture strip = picture(134);
  for (int k = 0; k < 10; ++k) {
    const Picture t = picture(6000 + k);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) ASSERT_EQ(strip.at(x, 100 * k + y), t.at(x, y)) << "texture " << k;
  }
}

TEST_F(ArchiveCheck, ButtonFramesDifferFromOneAnother) {
  // Rest, hover and pressed (and the animation's steps) must read as different looks.
  for (const ArchiveEntry& e : archive_layout()) {
    if (e.layout != Layout::Button && e.layout != Layout::Check && e.layout != Layout::Animated) continue;
    for (int k = 0; k < e.count; ++k) {
      const Picture p = picture(e.id + k);
      const int fw = frame_width(e), fh = frame_height(e);
      // Hides the direction of the strip: animated frames lie side by side, the others one below
      // the other.
      const auto frame_pixel = [&](int f, int x, int y) {
        return e.layout == Layout::Animated ? p.at(f * fw + x, y) : p.at(x, f * fh + y);
      };
      for (int f = 1; f < e.frames; ++f) {
        int changed = 0;
        for (int y = 0; y < fh; ++y)
          for (int x = 0; x < fw; ++x) changed += frame_pixel(f, x, y) != frame_pixel(f - 1, x, y);
        // Each frame is compared with the one before it and must differ in more than 1% of its
        // pixels when animated, 5% otherwise. A 25 x 46 button frame has 1150 pixels, so at least
        // 58 must change.
        EXPECT_GT(changed, fw * fh / (e.layout == Layout::Animated ? 100 : 20)) << "id " << e.id + k << " frame " << f;
      }
    }
  }
}

TEST_F(ArchiveCheck, DiesLabelCellsAndBorderStrips) {
  for (std::uint32_t id = 5000; id <= 5002; ++id) {
    const Picture p = picture(id);
    // Counts how often each index occurs. Labels 1 to 12 must all be present and nothing higher
    // may appear; index 0 is allowed but not required.
    int count[256] = {};
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) ++count[p.at(x, y)];
    for (int label = 1; label <= 12; ++label) EXPECT_GT(count[label], 0) << id << " label " << label;
    for (int label = 13; label < 256; ++label) EXPECT_EQ(count[label], 0) << id << " label " << label;
  }
}

}  // namespace
