#pragma once
// Archive records: a 40-byte BITMAPINFOHEADER, the colour table and bottom-up pixel rows padded to
// four bytes, with no file header, as the program's image blocks hold them.

#include <cstdint>
#include <vector>

#include "Palette.h"

namespace mkassets::ui {

// An 8-bit record with all 256 colours (biClrUsed 256), rows stored bottom-up.
std::vector<std::uint8_t> make_dib8(const IndexedImage& image, const PaletteTable& palette);

// The colours of an 8-bit or 24-bit bottom-up record (or of a BMP file after its 14-byte header) as
// RGBA, rows top-down; empty when it is not such a picture.
std::vector<std::uint8_t> dib_to_rgba(const std::vector<std::uint8_t>& dib, int* width, int* height);

}  // namespace mkassets::ui
