/*
 * Checks the headers of a BMP held in memory, works out the sizes of its colour table and pixel
 * rows, and copies those parts into a new buffer. Both parts are measured against the file size
 * before copying, and the caller's record is replaced only on success.
 */
#include "BmpRecord.h"

#include <cstdlib>
#include <cstring>

namespace rfpack {
namespace {

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

void set_u32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool fail(std::string* error, const char* message) {
  if (error) *error = message;
  return false;
}

}  // namespace

bool record_from_bmp(const std::vector<std::uint8_t>& bmp, std::vector<std::uint8_t>* record, std::string* error) {
  if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return fail(error, "not a BMP file");
  const std::uint32_t pixel_offset = u32(bmp, 10);
  const std::uint32_t header_size = u32(bmp, 14);
  const std::int32_t width = static_cast<std::int32_t>(u32(bmp, 18));
  const std::int32_t height = static_cast<std::int32_t>(u32(bmp, 22));
  const std::uint16_t planes = u16(bmp, 26);
  const std::uint16_t bits = u16(bmp, 28);
  const std::uint32_t compression = u32(bmp, 30);
  const std::uint32_t clr_used = u32(bmp, 46);
  // The 54-byte check above keeps this subtraction from wrapping.
  if (header_size < 40 || header_size > bmp.size() - 14) return fail(error, "bad information header size");
  if (planes != 1 || width < 1 || compression != 0) return fail(error, "only uncompressed one-plane pictures");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return fail(error, "unsupported bit count");
  }
  // A stored count of zero means the full palette for up to 8 bits (4 bits give 16 colours) and no
  // table above that.
  const std::uint64_t colours = clr_used != 0 ? clr_used : bits <= 8 ? (1u << bits) : 0;
  if (colours > 256) return fail(error, "more than 256 colours");
  const std::uint64_t table = 14ull + header_size;
  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 gives 4, so
  // the row takes 16 bytes.
  const std::uint64_t row = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
  // A negative height marks rows stored top down; only its magnitude matters here, and the sign
  // stays in the copied header.
  const std::uint64_t image = row * static_cast<std::uint64_t>(std::llabs(height));
  if (table + 4 * colours > bmp.size() || pixel_offset < table + 4 * colours ||
      pixel_offset + image > bmp.size() || image > 0xFFFFFFFFull) {
    return fail(error, "the file does not hold its colour table and rows");
  }

  // A longer header is cut to its first 40 bytes, so its size field must be rewritten; any gap
  // between the colour table and the pixels is dropped as well.
  std::vector<std::uint8_t> out(bmp.begin() + 14, bmp.begin() + 54);
  set_u32(out, 0, 40);
  set_u32(out, 20, static_cast<std::uint32_t>(image));
  set_u32(out, 32, static_cast<std::uint32_t>(colours));
  out.insert(out.end(), bmp.begin() + static_cast<std::ptrdiff_t>(table),
             bmp.begin() + static_cast<std::ptrdiff_t>(table + 4 * colours));
  out.insert(out.end(), bmp.begin() + pixel_offset, bmp.begin() + static_cast<std::ptrdiff_t>(pixel_offset + image));
  *record = std::move(out);
  return true;
}

}  // namespace rfpack
