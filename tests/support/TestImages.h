#pragma once
// The pictures the tests and benchmarks draw with, built pixel by pixel: HIMAGE blocks, and the same
// blocks as archive records or .bmp files. Colours are given as 0xRRGGBB; pixel (x, y) counts rows
// from the top, whatever the bottom-up order in which the rows are stored.

#include <cstdint>
#include <functional>
#include <vector>

#include "util/himage.h"

namespace test_support {

// Colour i of the palette most tests use: (i, 255 - i, i / 2) as red, green, blue, as 0xRRGGBB.
std::uint32_t PaletteColor(int i);

// Bytes in one row of a `bits`-per-pixel picture: rows are padded to four bytes.
int RowBytes(int width, int bits);

// The information header of a bottom-up picture with `colours` colour entries.
BITMAPINFOHEADER ImageInfo(int width, int height, int bits, int colours);

// A block of `bits` per pixel with `colours` colour entries, entry i being colour(i), whose pixel
// (x, y) is pixel(x, y): the colour index at 8 bits, 0xRRGGBB at 24. At other depths every byte of
// row y is the low byte of pixel(0, y). Freed with GlobalFree.
HIMAGE MakeImage(int width, int height, int bits, int colours, const std::function<std::uint32_t(int)>& colour,
                 const std::function<std::uint32_t(int, int)>& pixel);

// A 256-colour 8-bit block; see MakeImage.
HIMAGE MakePalettedImage(int width, int height, const std::function<std::uint32_t(int)>& colour,
                         const std::function<std::uint32_t(int, int)>& index);

// The block as an archive stores it: its header, its biClrUsed colour entries, its biSizeImage bytes
// of rows.
std::vector<std::uint8_t> DibRecord(HIMAGE image);

// The block as a .bmp file: the file header, then the record.
std::vector<std::uint8_t> BmpFile(HIMAGE image);

}  // namespace test_support
