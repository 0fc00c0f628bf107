#pragma once
// The program's three colour cursors, 32 x 32, straight-alpha B G R A pixels in memory, rows top-down.

#include <cstdint>
#include <vector>

namespace mkassets::ui {

struct CursorImage {
  std::uint32_t id;
  int hotspot_x, hotspot_y;
  std::vector<std::uint32_t> pixels;  // 32 x 32
};

constexpr int CURSOR_SIZE = 32;

// 240 open hand over a selector, 241 closed hand while dragging it, 245 "drop into this box".
std::vector<CursorImage> make_cursors();

}  // namespace mkassets::ui
