// The resampled read: the row sequences it must produce, its row order, and a seeded comparison of
// every output byte against a plain reference written from the rules (one source row consumed per
// step, nearest-neighbour columns).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "UtilSandbox.h"
#include "util/image_loader.h"

namespace {

// Fills output buffers before a read. It differs from the 0x5A row marker, so a row that was never
// written cannot pass for a source row.
constexpr std::uint8_t UNWRITTEN = 0xCD;

class ImageResampleTest : public UtilSandbox {
 protected:
  void SetUp() override {
    UtilSandbox::SetUp();
    make_folder("Image");
  }

  bool open(ImageLoader& loader, const std::vector<std::uint8_t>& bytes) {
    write_file("Image/r.bmp", bytes);
    return loader.OpenImageFile(path("Image\\r.bmp"));
  }

  // A 24-bit picture one pixel wide whose stored row k holds (k & 0xFF, k >> 8, 0x5A).
  static std::vector<std::uint8_t> numbered_rows(int rows, bool top_down) {
    std::vector<std::uint8_t> pixels;
    for (int k = 0; k < rows; ++k) {
      // The fourth byte pads the 3-byte pixel to the 4-byte row boundary of a DIB. Row 300 is
      // stored as 0x2C, 0x01, 0x5A, 0.
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(k & 0xFF), static_cast<std::uint8_t>(k >> 8), 0x5A, 0});
    }
    // Only the sign of the header's height changes; the stored rows keep the same order in both
    // variants.
    return make_bmp({1, top_down ? -rows : rows, 24}, pixels);
  }

  // The stored source row each output row came from, in buffer order; -1 for a row never written.
  std::vector<int> resample_rows(int source_rows, bool top_down, int target_height) {
    ImageLoader loader;
    EXPECT_TRUE(open(loader, numbered_rows(source_rows, top_down)));
    const int rows = std::abs(target_height);
    // One 24-bit pixel takes a padded row of 4 bytes, and a negative target height still needs its
    // absolute number of rows.
    std::vector<std::uint8_t> out(4 * rows, UNWRITTEN);
    EXPECT_TRUE(loader.GetDibFromFile(1, target_height, out.data()));
    std::vector<int> sequence;
    for (int r = 0; r < rows; ++r) {
      const std::uint8_t* p = &out[4 * r];
      sequence.push_back(p[2] == 0x5A ? p[0] | (p[1] << 8) : -1);
    }
    return sequence;
  }
};

TEST_F(ImageResampleTest, Shrinking640To480ReadsTheAccumulatorsRows) {
  const std::vector<int> sequence = resample_rows(640, false, 480);
  // The step is 640/480, about 1.333, and a source row is taken when the truncated sum equals its
  // index. Three steps round to exactly 4.0, so row 3 is skipped. Six steps stop just below 8, so
  // row 7 is taken and row 8 skipped. Exact fractions would give 8 here, so the order of the
  // floating-point additions matters.
  const std::vector<int> start = {0, 1, 2, 4, 5, 6, 7, 9, 10, 12, 13, 14};
  ASSERT_EQ(sequence.size(), 480u);
  EXPECT_EQ(std::vector<int>(sequence.begin(), sequence.begin() + start.size()), start);
  for (std::size_t r = 1; r < sequence.size(); ++r) {
    ASSERT_GT(sequence[r], sequence[r - 1]) << "row " << r;
    // A step between 1 and 2 can skip at most one source row at a time.
    ASSERT_LE(sequence[r] - sequence[r - 1], 2) << "row " << r;
  }
  EXPECT_LT(sequence.back(), 640);
}

TEST_F(ImageResampleTest, Enlarging100To250RepeatsRowsTwiceOrThrice) {
  const std::vector<int> sequence = resample_rows(100, false, 250);
  // The step is 2.5, so new source rows are read at output rows 0, 2, 5, 7 and 10. Row 0 therefore
  // appears twice, row 1 three times, and so on in turn.
  const std::vector<int> start = {0, 0, 1, 1, 1, 2, 2, 3, 3, 3};
  ASSERT_EQ(sequence.size(), 250u);
  EXPECT_EQ(std::vector<int>(sequence.begin(), sequence.begin() + start.size()), start);
  std::map<int, int> repeats;
  for (std::size_t r = 0; r < sequence.size(); ++r) {
    if (r > 0) {
      ASSERT_GE(sequence[r], sequence[r - 1]);
    }
    ++repeats[sequence[r]];
  }
  // All 100 source rows must appear; 50 * 2 + 50 * 3 then accounts for the 250 output rows.
  ASSERT_EQ(repeats.size(), 100u);
  int twice = 0, thrice = 0;
  for (const auto& [row, count] : repeats) {
    twice += count == 2;
    thrice += count == 3;
  }
  EXPECT_EQ(twice, 50);
  EXPECT_EQ(thrice, 50);
}

struct FlipCase {
  bool top_down_file;
  int target_height;
  bool reversed;
};

class ImageFlipTest : public ImageResampleTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(ImageFlipTest, RowOrderFollowsTheTargetSign) {
  const FlipCase& c = GetParam();
  // Five rows into five makes the step 1, so each row appears once and only the order can differ.
  const std::vector<int> sequence = resample_rows(5, c.top_down_file, c.target_height);
  const std::vector<int> forward = {0, 1, 2, 3, 4};
  const std::vector<int> backward = {4, 3, 2, 1, 0};
  EXPECT_EQ(sequence, c.reversed ? backward : forward);
}

// Rows are reversed exactly when the file's height and the target height have different signs.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFlipTest,
                         ::testing::Values(FlipCase{false, 5, false}, FlipCase{true, 5, true},
                                           FlipCase{false, -5, true}, FlipCase{true, -5, false}));

// The rules, literally: one loop step per source row (shrinking) or output row (enlarging).
std::vector<std::uint8_t> reference_resample(const std::vector<std::uint8_t>& file, const BmpSpec& spec, int palette,
                                             int width, int height) {
  const int b = spec.bits;
  const int W = spec.width;
  const int H = std::abs(spec.height);
  const int N = width;
  const int M = std::abs(height);
  // Equal heights count as shrinking with a step of 1, which takes each row once.
  const bool shrinking = H >= M;
  const double step = shrinking ? static_cast<double>(H) / M : static_cast<double>(M) / H;
  const int loop_count = shrinking ? H : M;
  const bool flip = (spec.height < 0) != (height < 0);
  const int S = row_bytes(W, b);
  const int D = row_bytes(N, b);
  std::vector<int> map(N);
  // Truncation picks the source column: for W = 2 and N = 3 the columns are 0, 0, 1.
  for (int x = N - 1; x >= 0; --x) map[x] = static_cast<int>(x * (static_cast<double>(W) / N));

  std::vector<std::uint8_t> out(static_cast<std::size_t>(M) * D, UNWRITTEN);
  // Starts at zero and is kept between rows. Padding bytes and the spare nibble of an odd 4-bit
  // width stay zero, and the comparison covers them too.
  std::vector<std::uint8_t> dest(D, 0);
  // The 14-byte file header and the 40-byte info header come before the palette of 4-byte entries.
  const std::uint8_t* rows = file.data() + 54 + 4 * palette;
  int consumed = 0;
  int written = 0;
  double a = 0;
  bool fresh = false;
  for (int i = 0; i < loop_count && (!shrinking || written < M); ++i) {
    if (static_cast<int>(a) == i) {
      a += step;
      fresh = true;
      if (consumed < H) {  // a row past the last one is not there to read: the previous one stays
        const std::uint8_t* src = rows + static_cast<std::size_t>(consumed++) * S;
        for (int x = 0; x < N; ++x) {
          if (b == 4) {
            const int s = map[x];
            // In 4-bit rows the left pixel of each pair is the high nibble.
            const std::uint8_t nibble = (s % 2 == 0) ? src[s / 2] >> 4 : src[s / 2] & 0x0F;
            dest[x / 2] = (x % 2 == 0) ? (dest[x / 2] & 0x0F) | (nibble << 4) : (dest[x / 2] & 0xF0) | nibble;
          } else {
            const int bytes = b / 8;
            for (int k = 0; k < bytes; ++k) dest[x * bytes + k] = src[map[x] * bytes + k];
          }
        }
      }
    } else if (shrinking) {
      // A row that is not picked is still passed over, so the next pick reads the row that belongs
      // to its step.
      ++consumed;
    }
    // Enlarging writes on every step, repeating dest until a new source row is read; shrinking
    // writes only after a read.
    if (fresh || !shrinking) {
      fresh = false;
      int r = shrinking ? written++ : i;
      if (flip) r = M - 1 - r;
      std::copy(dest.begin(), dest.end(), out.begin() + static_cast<std::ptrdiff_t>(r) * D);
    }
  }
  return out;
}

TEST_F(ImageResampleTest, RandomPicturesMatchTheReferenceRowForRow) {
  // The fixed seed makes a failing round come back on the next run.
  std::mt19937 random(20261218);
  const int depths[] = {4, 8, 24};
  for (int round = 0; round < 300; ++round) {
    BmpSpec spec;
    spec.bits = depths[random() % 3];
    // Small sizes give many odd widths and padded rows, and both enlarging and shrinking in each
    // direction.
    spec.width = 1 + static_cast<int>(random() % 17);
    const int rows = 1 + static_cast<int>(random() % 17);
    spec.height = random() % 2 ? rows : -rows;
    spec.palette_entries = spec.bits == 4 ? 16 : spec.bits == 8 ? 256 : 0;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(row_bytes(spec.width, spec.bits)) * rows);
    for (auto& p : pixels) p = static_cast<std::uint8_t>(random());
    const std::vector<std::uint8_t> file = make_bmp(spec, pixels);

    const int width = 1 + static_cast<int>(random() % 23);
    const int target_rows = 1 + static_cast<int>(random() % 23);
    const int height = random() % 2 ? target_rows : -target_rows;
    const std::string what = std::to_string(spec.width) + "x" + std::to_string(spec.height) + "x" +
                             std::to_string(spec.bits) + " -> " + std::to_string(width) + "x" + std::to_string(height);

    ImageLoader loader;
    ASSERT_TRUE(open(loader, file)) << what;
    BITMAPINFOHEADER target{};
    target.biWidth = width;
    target.biHeight = height;
    target.biBitCount = static_cast<WORD>(spec.bits);
    // GetDibSize sizes the buffer from the same width, signed height and depth as the read,
    // padding included.
    std::vector<std::uint8_t> out(GetDibSize(&target), UNWRITTEN);
    ASSERT_TRUE(loader.GetDibFromFile(width, height, out.data())) << what;
    const std::vector<std::uint8_t> expected = reference_resample(file, spec, spec.palette_entries, width, height);
    const int D = row_bytes(width, spec.bits);
    // Comparing row by row lets the message name the first output row that differs.
    for (int r = 0; r < target_rows; ++r) {
      ASSERT_TRUE(std::equal(out.begin() + r * D, out.begin() + (r + 1) * D, expected.begin() + r * D))
          << what << ", output row " << r;
    }
  }
}

}  // namespace
