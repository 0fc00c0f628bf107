#pragma once
// Reduces a rendered RGB picture to its own 256-colour table with dithering (libimagequant), so that
// gradients and fur keep their shading in an 8-bit puzzle picture.

#include "IndexedBitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mkassets {

// `rgba` holds width * height pixels as R, G, B, A bytes, top row first.
bool quantize_picture(const std::vector<uint8_t>& rgba, int width, int height, IndexedBitmap* out,
                      std::string* error);

}  // namespace mkassets
