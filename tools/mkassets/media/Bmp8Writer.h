#pragma once
// The 8-bit BMP layout every reader of the game accepts: 14-byte file header, 40-byte information
// header, a full 256-entry colour table and the pixel rows right behind it (offset 1078), bottom row
// first, rows padded to 4 bytes, biClrUsed 256.

#include "IndexedBitmap.h"

#include <cstdint>
#include <vector>

namespace mkassets {

constexpr uint32_t BMP8_PIXEL_OFFSET = 14 + 40 + 256 * 4;

std::vector<uint8_t> encode_bmp8(const IndexedBitmap& bitmap);

}  // namespace mkassets
