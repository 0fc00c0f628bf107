#pragma once
// A 256-colour picture in memory: what the quantiser makes and the BMP writer saves.

#include <array>
#include <cstdint>
#include <vector>

namespace mkassets {

struct PaletteColour {
    uint8_t r = 0, g = 0, b = 0;
};

struct IndexedBitmap {
    int width = 0;
    int height = 0;
    std::array<PaletteColour, 256> palette {};  // unused entries stay black
    std::vector<uint8_t> pixels;                 // top row first, `width` bytes a row, no padding
};

}  // namespace mkassets
