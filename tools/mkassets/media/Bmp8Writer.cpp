/*
 * Serialises an indexed bitmap by appending headers, colour table and pixel rows in file order,
 * with integers written low byte first whatever the machine's byte order.
 */
#include "Bmp8Writer.h"

#include <cstddef>

namespace mkassets {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> encode_bmp8(const IndexedBitmap& bitmap)
{
    // Rounds up to a multiple of 4: a width of 5 gives 8 bytes, a width of 8 stays 8.
    const uint32_t row_size = (static_cast<uint32_t>(bitmap.width) + 3) & ~3u;
    const uint32_t image_size = row_size * static_cast<uint32_t>(bitmap.height);
    std::vector<uint8_t> out;
    out.reserve(BMP8_PIXEL_OFFSET + image_size);

    out.push_back('B');
    out.push_back('M');
    put32(out, BMP8_PIXEL_OFFSET + image_size);
    put32(out, 0);
    put32(out, BMP8_PIXEL_OFFSET);

    put32(out, 40);
    put32(out, static_cast<uint32_t>(bitmap.width));
    put32(out, static_cast<uint32_t>(bitmap.height));  // positive: bottom-up
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);  // BI_RGB
    put32(out, image_size);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, 256);
    put32(out, 0);

    // Stored blue first with a reserved zero byte; the pixel offset counts on exactly 256 of these
    // entries.
    for (const PaletteColour& c : bitmap.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = bitmap.height - 1; y >= 0; --y) {
        const uint8_t* row = bitmap.pixels.data() + static_cast<size_t>(y) * bitmap.width;
        out.insert(out.end(), row, row + bitmap.width);
        // Adds nothing when the width is already a multiple of 4.
        out.resize(out.size() + (row_size - static_cast<uint32_t>(bitmap.width)), 0);
    }
    return out;
}

}  // namespace mkassets
