#pragma once
// Turns a BMP file into an archive record: the information header (reduced to its 40 bytes, with
// biClrUsed and biSizeImage filled in), the colour table and the pixel rows, without the file header.

#include <cstdint>
#include <string>
#include <vector>

namespace rfpack {

// False with a message in `error` for anything that is not an uncompressed BMP with one plane,
// a positive width, 1, 4, 8, 16, 24 or 32 bits, at most 256 colours and all its rows.
bool record_from_bmp(const std::vector<std::uint8_t>& bmp, std::vector<std::uint8_t>* record, std::string* error);

}  // namespace rfpack
