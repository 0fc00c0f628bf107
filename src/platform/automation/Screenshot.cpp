/*
 * Turns a surface into a complete BMP image in memory and writes it to disk in one call. The
 * buffer is sized for both headers and all padded rows first, then header fields are stored at
 * fixed byte offsets and pixels are copied row by row from the bottom up.
 */
#include "automation/Screenshot.h"

#include <cerrno>
#include <fstream>

#include "gdi/Surface.h"

namespace plat::automation {
namespace {

// Stores the low 16 bits with the low byte first, as BMP requires, whatever the byte order of the
// host. The caller must leave two bytes of room at that offset.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  put16(out, at, v & 0xFFFF);
  put16(out, at + 2, v >> 16);
}

constexpr std::size_t FILE_HEADER = 14;
constexpr std::size_t INFO_HEADER = 40;
constexpr std::uint32_t PIXELS_PER_METRE = 2835;  // 72 dpi

}  // namespace

std::vector<std::uint8_t> encode_bmp24(const Surface& surface) {
  const auto width = static_cast<std::size_t>(surface.width());
  const auto height = static_cast<std::size_t>(surface.height());
  // Rounds the row up to a multiple of four: 5 pixels take 15 bytes, and (15 + 3) with its low two
  // bits cleared is 16.
  const std::size_t stride = (width * 3 + 3) & ~std::size_t{3};
  const std::size_t offset = FILE_HEADER + INFO_HEADER;
  // The zero fill also supplies the row padding and the header fields that are not set below.
  std::vector<std::uint8_t> out(offset + stride * height, 0);

  out[0] = 'B';
  out[1] = 'M';
  put32(out, 2, static_cast<std::uint32_t>(out.size()));
  put32(out, 10, static_cast<std::uint32_t>(offset));
  put32(out, 14, INFO_HEADER);
  put32(out, 18, static_cast<std::uint32_t>(width));
  put32(out, 22, static_cast<std::uint32_t>(height));  // positive: bottom-up rows
  put16(out, 26, 1);                                   // planes
  put16(out, 28, 24);
  put32(out, 30, 0);  // uncompressed
  put32(out, 34, static_cast<std::uint32_t>(stride * height));
  put32(out, 38, PIXELS_PER_METRE);
  put32(out, 42, PIXELS_PER_METRE);

  for (std::size_t y = 0; y < height; ++y) {
    // Surface row 0 goes last in the file: with height 3, y = 0 lands in file row 2 and y = 2 in
    // file row 0.
    std::uint8_t* row = out.data() + offset + (height - 1 - y) * stride;
    for (std::size_t x = 0; x < width; ++x) {
      std::uint32_t rgb = surface.pixel_rgb(static_cast<int>(x), static_cast<int>(y));
      // BMP stores blue, green, red, so the lowest byte of the pixel value lands in the blue
      // place.
      row[3 * x] = static_cast<std::uint8_t>(rgb);
      row[3 * x + 1] = static_cast<std::uint8_t>(rgb >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(rgb >> 16);
    }
  }
  return out;
}

Result<void> write_screenshot(const Surface& surface, const std::string& path) {
  std::vector<std::uint8_t> bytes = encode_bmp24(surface);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Error::from_errno(errno, "cannot write " + path);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closed before the final test so that an error while flushing is reported too.
  out.close();
  if (!out) return Error::from_errno(errno, "cannot write " + path);
  return {};
}

}  // namespace plat::automation
