/*
 * Turns a BmpSpec into little-endian BMP bytes. Both builders share body, which writes the
 * information header, colours, gap and rows; make_bmp puts a 14-byte file header in front, while
 * make_record returns the body with no gap.
 */
#include "BmpBuilder.h"

#include <cstdlib>

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

std::vector<std::uint8_t> body(const BmpSpec& spec, const std::vector<std::uint8_t>& pixels, std::uint32_t gap) {
  std::vector<std::uint8_t> out = info_header(spec);
  for (int i = 0; i < spec.palette_entries; ++i) {
    // Colours are stored blue, green, red, reserved. The casts keep the low byte, so entry 200 has
    // green 400 - 256 = 144.
    out.push_back(static_cast<std::uint8_t>(i));
    out.push_back(static_cast<std::uint8_t>(2 * i));
    out.push_back(static_cast<std::uint8_t>(3 * i));
    out.push_back(0);
  }
  out.insert(out.end(), gap, 0xEE);
  if (!pixels.empty()) {
    out.insert(out.end(), pixels.begin(), pixels.end());
  } else {
    // Headers of absurd sizes get no rows at all: they describe damaged files.
    const long long rows = std::llabs(static_cast<long long>(spec.height));
    const long long row = row_bytes(spec.width, spec.bits);
    const std::size_t size = rows > 65536 || row < 0 || row > 65536 ? 0 : static_cast<std::size_t>(row * rows);
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(i * 7 + 1));
  }
  return out;
}

}  // namespace

int row_bytes(int width, int bits) {
  // Rounds up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, 12
  // bytes.
  return static_cast<int>(((static_cast<long long>(width) * bits + 31) / 32) * 4);
}

std::vector<std::uint8_t> info_header(const BmpSpec& spec) {
  std::vector<std::uint8_t> out;
  put32(out, spec.header_size);
  put32(out, static_cast<std::uint32_t>(spec.width));
  put32(out, static_cast<std::uint32_t>(spec.height));
  put16(out, spec.planes);
  put16(out, static_cast<std::uint32_t>(spec.bits));
  put32(out, spec.compression);
  // The product is unsigned, so absurd sizes wrap instead of overflowing a signed int.
  put32(out, static_cast<std::uint32_t>(row_bytes(spec.width, spec.bits) *
                                        static_cast<std::uint32_t>(std::llabs(static_cast<long long>(spec.height)))));
  put32(out, 2835);
  put32(out, 2835);
  put32(out, spec.clr_used);
  put32(out, 0);
  // Any other size is only declared in biSize: the header written stays at 40 bytes.
  if (spec.header_size > 40 && spec.header_size <= 124) out.resize(spec.header_size, 0);
  return out;
}

std::vector<std::uint8_t> make_bmp(const BmpSpec& spec, const std::vector<std::uint8_t>& pixels) {
  const std::vector<std::uint8_t> rest = body(spec, pixels, spec.gap);
  // Measured rather than taken from spec.header_size, which may declare more or less than was
  // written. With 40 bytes and 256 colours the data offset is 14 + 40 + 1024 = 1078.
  const std::size_t header = info_header(spec).size();
  std::vector<std::uint8_t> out;
  put16(out, 0x4D42);
  put32(out, static_cast<std::uint32_t>(14 + rest.size()));
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(14 + header + 4 * spec.palette_entries + spec.gap));
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

std::vector<std::uint8_t> make_record(const BmpSpec& spec, const std::vector<std::uint8_t>& pixels) {
  return body(spec, pixels, 0);
}
