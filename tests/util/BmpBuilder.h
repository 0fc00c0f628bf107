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
  std::uint32_t header_size = 40;  // biSize; the header is padded with zeros to it up to 124 bytes
  std::uint32_t gap = 0;           // bytes between the colour table and the rows of a file
};

// Padded row size of a picture of that width and depth.
int row_bytes(int width, int bits);

// "BM", file header (data offset = where the rows are), information header, `palette_entries`
// colours (entry i = i, 2i, 3i, 0), `gap` bytes and `pixels`; when `pixels` is empty, rows of the
// right size filled with a pattern.
std::vector<std::uint8_t> make_bmp(const BmpSpec& spec, const std::vector<std::uint8_t>& pixels = {});

// The information header of `spec` (40 bytes, or header_size up to 124), with biSizeImage = rows x
// padded row size.
std::vector<std::uint8_t> info_header(const BmpSpec& spec);

// An archive record: the information header, `palette_entries` colours and `pixels` (or a pattern).
std::vector<std::uint8_t> make_record(const BmpSpec& spec, const std::vector<std::uint8_t>& pixels = {});
