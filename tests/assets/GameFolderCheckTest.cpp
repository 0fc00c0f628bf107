// The run folder beside the archive: the puzzle and information pictures (read through the
// program's BMP loader and held to the layout printing and completion need), the clips, the CD
// tracks, the help pages and the saved-puzzle folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GeneratedRun.h"
#include "util/image_loader.h"

namespace {

namespace fs = std::filesystem;
using assets_check::game_file;

std::vector<std::uint8_t> read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

class GameFolderCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { assets_check::map_run_folder(); }
};

TEST_F(GameFolderCheck, PicturesAreFifteenNumberedEightBitBmps) {
  std::vector<std::string> bmps;
  for (const auto& f : fs::directory_iterator(game_file("Image")))
    if (f.path().extension() == ".bmp" || f.path().extension() == ".BMP") bmps.push_back(f.path().filename());
  EXPECT_EQ(bmps.size(), 15u);
  for (int n = 1; n <= 15; ++n) {
    SCOPED_TRACE("picture " + std::to_string(n));
    ImageLoader loader;
    const std::string path = "C:\\VELMORA\\Image\\" + std::to_string(n) + ".bmp";
    ASSERT_TRUE(loader.OpenImageFile(path.c_str()));
    BITMAPINFOHEADER h{};
    ASSERT_TRUE(loader.GetInfoFromFile(&h));
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_TRUE(h.biClrUsed == 0 || h.biClrUsed == 256);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_GE(h.biWidth, 450);
    EXPECT_GE(h.biHeight, 288);  // positive: bottom-up, as the cut requires
    EXPECT_EQ(h.biHeight % 5, 0);  // printing uses the height in fifths
    EXPECT_EQ(loader.PaletteSize(), 256);
    std::vector<std::uint8_t> pixels(GetDibSize(&h));
    EXPECT_TRUE(loader.GetDibFromFile(pixels.data()));
    // Printing reads the rows at byte 1078 directly.
    const std::vector<std::uint8_t> file = read_all(game_file("Image/" + std::to_string(n) + ".bmp"));
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(u32(file, 10), 1078u);
    EXPECT_EQ(file.size(), 1078u + GetDibSize(&h));
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), file.begin() + 1078));
  }
}

TEST_F(GameFolderCheck, ClipsTracksAndHelpPagesExist) {
  for (const char* clip : {"Video/0.avi", "Video/1.avi", "Video/2.avi"}) {
    const std::vector<std::uint8_t> f = read_all(game_file(clip));
    ASSERT_GE(f.size(), 12u) << clip;
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF") << clip;
    EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 12), "AVI ") << clip;
  }
  for (int t = 1; t <= 5; ++t) {
    const std::string track = "Music/Track0" + std::to_string(t) + ".ogg";
    const std::vector<std::uint8_t> f = read_all(game_file(track));
    ASSERT_GE(f.size(), 4u) << track;
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "OggS") << track;
  }
  for (int lang = 0; lang < 6; ++lang) EXPECT_TRUE(fs::is_regular_file(game_file("Help/" + std::to_string(lang) + "/Index.htm"))) << lang;
}

// The program saves into it but never creates it.
TEST_F(GameFolderCheck, SavedPuzzleFolderExists) { EXPECT_TRUE(fs::is_directory(game_file("folder"))); }

}  // namespace
