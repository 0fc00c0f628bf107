#include "automation/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "gdi/Surface.h"

namespace plat::automation {
namespace {

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// 3 x 2: each pixel a distinct colour, so row order and channel order both show.
std::unique_ptr<Surface> sample(PixelFormat format) {
  auto s = std::make_unique<Surface>(3, 2, format);
  const std::uint32_t colours[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0xFF00FF}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) s->set_pixel_rgb(x, y, colours[y][x]);
  return s;
}

TEST(Screenshot, Writes24BitBottomUpRowsPaddedToFourBytes) {
  auto bmp = encode_bmp24(*sample(PixelFormat::Bgrx32));
  const std::size_t stride = 12;  // 3 pixels * 3 bytes, padded
  ASSERT_EQ(bmp.size(), 54 + 2 * stride);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(u32(bmp, 2), bmp.size());
  EXPECT_EQ(u32(bmp, 10), 54u);
  EXPECT_EQ(u32(bmp, 14), 40u);
  EXPECT_EQ(static_cast<std::int32_t>(u32(bmp, 18)), 3);
  EXPECT_EQ(static_cast<std::int32_t>(u32(bmp, 22)), 2);  // positive: bottom-up
  EXPECT_EQ(u16(bmp, 26), 1);
  EXPECT_EQ(u16(bmp, 28), 24);
  EXPECT_EQ(u32(bmp, 30), 0u);
  EXPECT_EQ(u32(bmp, 34), 2 * stride);

  // First stored row is the screen's bottom row: white, black, magenta as B G R.
  const std::vector<std::uint8_t> bottom{255, 255, 255, 0, 0, 0, 255, 0, 255, 0, 0, 0};
  const std::vector<std::uint8_t> top{0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 54, bmp.begin() + 54 + stride), bottom);
  EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 54 + stride, bmp.end()), top);
}

TEST(Screenshot, A16BitScreenComesOutAs24Bit) {
  auto bmp = encode_bmp24(*sample(PixelFormat::Rgb565));
  EXPECT_EQ(u16(bmp, 28), 24);
  // Pure red, green and blue survive 5-6-5 exactly at full intensity.
  EXPECT_EQ(bmp[54 + 12 + 2], 255);  // top-left red
  EXPECT_EQ(bmp[54 + 12 + 3 + 1], 255);  // top middle green
  EXPECT_EQ(bmp[54 + 12 + 6], 255);  // top right blue
}

TEST(Screenshot, WritesTheFileAndReportsAnUnwritablePath) {
  auto owned = sample(PixelFormat::Bgrx32);
  const Surface& s = *owned;
  std::string path = ::testing::TempDir() + "velmora-screenshot-test.bmp";
  ASSERT_FALSE(write_screenshot(s, path).is_error());
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, encode_bmp24(s));
  std::remove(path.c_str());

  EXPECT_TRUE(write_screenshot(s, "/nonexistent-folder/shot.bmp").is_error());
}

}  // namespace
}  // namespace plat::automation
