#include "GeneratedFolder.h"
#include "media/Media.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace {

constexpr int WIDTH = 640, HEIGHT = 480;

class Pictures : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new GeneratedFolder("pictures");
        std::string error;
        s_written = mkassets::write_pictures(assets_dir(), s_folder->path(), &error);
        EXPECT_TRUE(s_written) << error;
    }
    static void TearDownTestSuite() { delete s_folder; }

    static std::vector<uint8_t> read(int n)
    {
        std::ifstream in(s_folder->path() + "/Image/" + std::to_string(n) + ".bmp", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static GeneratedFolder* s_folder;
    static bool s_written;
};

GeneratedFolder* Pictures::s_folder = nullptr;
bool Pictures::s_written = false;

uint32_t u32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t u16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

}  // namespace

// Every reader of the game takes this exact layout: header at 14, table at 54, pixels at 1078.
TEST_F(Pictures, AllFifteenHaveTheExactEightBitLayout)
{
    ASSERT_TRUE(s_written);
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        const std::vector<uint8_t> b = read(n);
        ASSERT_EQ(b.size(), 1078u + WIDTH * HEIGHT);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(u32(b, 2), b.size());
        EXPECT_EQ(u32(b, 10), 1078u);
        EXPECT_EQ(u32(b, 14), 40u);
        EXPECT_EQ(static_cast<int32_t>(u32(b, 18)), WIDTH);
        EXPECT_EQ(static_cast<int32_t>(u32(b, 22)), HEIGHT);  // positive: bottom-up
        EXPECT_EQ(u16(b, 26), 1);
        EXPECT_EQ(u16(b, 28), 8);
        EXPECT_EQ(u32(b, 30), 0u);
        EXPECT_EQ(u32(b, 34), static_cast<uint32_t>(WIDTH * HEIGHT));
        EXPECT_EQ(u32(b, 46), 256u);
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(b[54 + 4 * i + 3], 0) << "reserved byte of entry " << i;
    }
}

// A 300-piece cut of 640 x 480 gives cells of about 32 x 32: none of them may be a flat area,
// or its pieces could not be placed.
TEST_F(Pictures, NoPieceSizedAreaIsFlat)
{
    ASSERT_TRUE(s_written);
    constexpr int CELL = 32;
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        const std::vector<uint8_t> b = read(n);
        ASSERT_EQ(b.size(), 1078u + WIDTH * HEIGHT);
        for (int cy = 0; cy < HEIGHT / CELL; ++cy) {
            for (int cx = 0; cx < WIDTH / CELL; ++cx) {
                std::set<uint8_t> colours;
                for (int y = cy * CELL; y < (cy + 1) * CELL; ++y)
                    for (int x = cx * CELL; x < (cx + 1) * CELL; ++x)
                        colours.insert(b[1078 + static_cast<size_t>(y) * WIDTH + x]);
                EXPECT_GE(colours.size(), 4u) << "cell " << cx << "," << cy;
            }
        }
    }
}

TEST_F(Pictures, SameSourcesGiveSameBytes)
{
    ASSERT_TRUE(s_written);
    GeneratedFolder again("pictures-again");
    std::string error;
    ASSERT_TRUE(mkassets::write_pictures(assets_dir(), again.path(), &error)) << error;
    for (int n = 1; n <= 15; ++n) {
        std::ifstream in(again.path() + "/Image/" + std::to_string(n) + ".bmp", std::ios::binary);
        const std::vector<uint8_t> second {std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(second, read(n)) << n;
    }
}

TEST(PicturesMissing, ReportsTheMissingSource)
{
    GeneratedFolder folder("pictures-missing");
    std::string error;
    EXPECT_FALSE(mkassets::write_pictures(folder.path() + "/no-assets", folder.path(), &error));
    EXPECT_NE(error.find("1.svg"), std::string::npos) << error;
}
