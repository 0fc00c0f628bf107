#pragma once
// The dies: label pictures that give the pieces their outlines. Die `shape` (0, 1, 2) is archive id
// 5000 + shape: 2 x 2 cells of 200 px with a 66 px border, 532 x 532, one label per pixel.

#include <cstdint>
#include <vector>

namespace mkassets {

constexpr int DIE_SIZE = 532;

// Labels, top-down rows, DIE_SIZE x DIE_SIZE bytes.
std::vector<std::uint8_t> make_die(int shape);

}  // namespace mkassets
