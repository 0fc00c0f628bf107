#pragma once
// Builds BMP files and archive records in memory for the tests: the 54-byte headers, a colour table
// and the rows as given.

#include <cstdint>
#include <vector>

struct BmpSpec {
  int width = 1;
  int height = 1;  // negative: rows stored top-down
  int bits = 8;
  std::uint32_t clr_used = 0;
  std::uint32_t compression = 0;
  std::uint16_t planes = 1;
  int palette_entries = 0;  // colour entries actually written after the header
};

// Padded row size of a picture of that width and depth.
int row_bytes(int width, int bits);

// "BM", file header, information header, `palette_entries` colours (entry i = i, 2i, 3i, 0) and
// `pixels`; when `pixels` is empty, rows of the right size filled with a pattern.
std::vector<std::uint8_t> make_bmp(const BmpSpec& spec, const std::vector<std::uint8_t>& pixels = {});

// The 40-byte information header of `spec`, with biSizeImage = rows x padded row size.
std::vector<std::uint8_t> info_header(const BmpSpec& spec);

// An archive record: the information header, `palette_entries` colours and `pixels` (or a pattern).
std::vector<std::uint8_t> make_record(const BmpSpec& spec, const std::vector<std::uint8_t>& pixels = {});
