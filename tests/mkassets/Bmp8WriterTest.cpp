#include "media/Bmp8Writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using mkassets::IndexedBitmap;

namespace {

uint32_t u32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

}  // namespace

// A 3 x 2 picture: rows are padded to 4 bytes and stored bottom row first, right after the
// 256-entry table.
TEST(Bmp8Writer, StoresRowsBottomUpPaddedAfterFullTable)
{
    IndexedBitmap bitmap;
    bitmap.width = 3;
    bitmap.height = 2;
    bitmap.pixels = {1, 2, 3, 4, 5, 6};
    bitmap.palette[0] = {10, 20, 30};
    bitmap.palette[255] = {200, 210, 220};
    const std::vector<uint8_t> file = mkassets::encode_bmp8(bitmap);

    ASSERT_EQ(file.size(), 1078u + 8u);
    EXPECT_EQ(u32(file, 2), file.size());
    EXPECT_EQ(u32(file, 10), 1078u);
    EXPECT_EQ(u32(file, 34), 8u);  // biSizeImage
    EXPECT_EQ(u32(file, 46), 256u);
    const uint8_t first_entry[4] = {30, 20, 10, 0}, last_entry[4] = {220, 210, 200, 0};
    EXPECT_EQ(std::memcmp(&file[54], first_entry, 4), 0);
    EXPECT_EQ(std::memcmp(&file[54 + 255 * 4], last_entry, 4), 0);
    const uint8_t rows[8] = {4, 5, 6, 0, 1, 2, 3, 0};
    EXPECT_EQ(std::memcmp(&file[1078], rows, 8), 0);
}
