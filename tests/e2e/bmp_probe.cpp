// bmp_probe FILE X Y [X Y ...]: prints the colour of each pixel of a 24-bit BMP as RRGGBB, one per
// line, with (0, 0) the picture's top-left. The tests' own reader, independent of the layer's writer.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

int fail(const char* message) {
  std::fprintf(stderr, "bmp_probe: %s\n", message);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2) return fail("usage: bmp_probe FILE X Y [X Y ...]");
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return fail("not a BMP file");
  if ((b[28] | (b[29] << 8)) != 24 || u32(b, 30) != 0) return fail("not an uncompressed 24-bit BMP");
  auto width = static_cast<std::int32_t>(u32(b, 18));
  auto height = static_cast<std::int32_t>(u32(b, 22));
  bool bottom_up = height > 0;
  if (!bottom_up) height = -height;
  std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  std::size_t offset = u32(b, 10);
  if (b.size() < offset + stride * static_cast<std::size_t>(height)) return fail("pixel data cut short");
  for (int i = 2; i < argc; i += 2) {
    int x = std::atoi(argv[i]);
    int y = std::atoi(argv[i + 1]);
    if (x < 0 || y < 0 || x >= width || y >= height) return fail("point outside the picture");
    std::size_t row = static_cast<std::size_t>(bottom_up ? height - 1 - y : y);
    const unsigned char* p = b.data() + offset + row * stride + 3 * static_cast<std::size_t>(x);
    std::printf("%02x%02x%02x\n", p[2], p[1], p[0]);
  }
  return 0;
}
