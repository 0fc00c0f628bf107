#pragma once
// The one 256-colour palette of the interface art. Pictures that the program copies into one another
// copy palette indices, never colours, so every 8-bit interface picture uses this table in this
// order. Index 0 is black and 255 white, which sprite masks rely on. The rest are ramps of the
// materials the art is made of (wood, parchment, brass, enamel, felt ...), dark to light.

#include <array>
#include <cstdint>
#include <vector>

namespace mkassets::ui {

struct Rgb {
  std::uint8_t r, g, b;
};

using PaletteTable = std::array<Rgb, 256>;

const PaletteTable& global_palette();

// A picture in palette indices, rows top-down.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// How the ordered dither may vary: tiles that the program restarts at any column must come out with
// identical columns (Rows), at any row with identical rows (Columns). A 4 x 4 pattern keeps tiles
// whose sides are multiples of 4 seamless.
enum class Dither { Full, Rows, Columns, None };

// Nearest palette index of a colour.
std::uint8_t nearest_index(Rgb c);

// Maps straight-alpha RGBA pixels (top-down, 4 bytes each) to the palette; transparent pixels are
// composed over `backdrop` first.
IndexedImage quantise(const std::vector<std::uint8_t>& rgba, int width, int height, Dither dither,
                      Rgb backdrop = {0, 0, 0});

}  // namespace mkassets::ui
