/*
 * Builds palettes from chosen colour indices and checks ComparePalette against a picture opened
 * from a small bitmap on disk. A match means that each colour of the picture's table occurs
 * somewhere in the palette, whatever the order or the extras. The debug log kept by the sandbox
 * shows which calls complain.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BmpBuilder.h"
#include "UtilSandbox.h"
#include "util/image_loader.h"
#include "win32/gdi.h"

namespace {

// A palette holding the builder's colour entries (i, 2i, 3i as blue, green, red) for i in `indices`.
HPALETTE make_palette(const std::vector<int>& indices) {
  // LOGPALETTE already contains one entry, so the block has room for one more than is used.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + indices.size() * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(indices.size());
  for (std::size_t k = 0; k < indices.size(); ++k) {
    const int i = indices[k];
    // PALETTEENTRY stores red first, so index 2 gives red 6, green 4, blue 2.
    logical->palPalEntry[k] = PALETTEENTRY{static_cast<BYTE>(3 * i), static_cast<BYTE>(2 * i), static_cast<BYTE>(i), 0};
  }
  return CreatePalette(logical);
}

class ImagePaletteTest : public UtilSandbox {
 protected:
  bool open(ImageLoader& loader, const BmpSpec& spec) {
    write_file("p.bmp", make_bmp(spec));
    return loader.OpenImageFile(path("p.bmp"));
  }
};

TEST_F(ImagePaletteTest, EveryPictureColourMustBeInThePalette) {
  ImageLoader loader;
  ASSERT_TRUE(open(loader, {2, 2, 8, 4, 0, 1, 4}));
  // Extra entries do no harm, but {1, 1, 2, 3} fails: four entries cannot make up for the missing
  // colour 0.
  const struct {
    std::vector<int> entries;
    bool contained;
  } cases[] = {{{0, 1, 2, 3}, true},          {{3, 2, 1, 0}, true}, {{9, 0, 1, 2, 3, 7}, true},
               {{0, 1, 2, 4}, false},         {{0, 1, 2}, false},   {{1, 1, 2, 3}, false}};
  for (const auto& c : cases) {
    HPALETTE palette = make_palette(c.entries);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(loader.ComparePalette(palette), c.contained) << c.entries.size();
    DeleteObject(palette);
  }
  EXPECT_EQ(debug_log(), "");
}

TEST_F(ImagePaletteTest, NullPaletteIsReportedAndPicturesWithoutTableNeverMatch) {
  ImageLoader loader;
  ASSERT_TRUE(open(loader, {2, 2, 8, 4, 0, 1, 4}));
  EXPECT_FALSE(loader.ComparePalette(nullptr));
  EXPECT_EQ(debug_log(), "Handle Invalido\r\n");
  // Reopening the same loader replaces the indexed picture with a 24-bit one.
  ASSERT_TRUE(open(loader, {2, 2, 24}));
  HPALETTE palette = make_palette({0, 1});
  EXPECT_FALSE(loader.ComparePalette(palette));
  DeleteObject(palette);
}

}  // namespace
