/*
 * Builds pictures in memory from colour and pixel callbacks and serialises them. MakeImage fills a
 * block laid out as header, palette and bottom-up rows, using ImageInfo for the header and
 * RowBytes for the row stride. DibRecord flattens such a block, and BmpFile puts a file header in
 * front of that record. The serialisers take their sizes from the block's own header, so biClrUsed
 * and biSizeImage must agree with its contents.
 */
#include "TestImages.h"

#include <cstddef>
#include <cstring>

#include "win32/kernel.h"

namespace test_support {

namespace {

void Append(std::vector<std::uint8_t>& out, const void* data, std::size_t bytes) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), p, p + bytes);
}

}  // namespace

std::uint32_t PaletteColor(int i) {
  // For i = 100 this is red 100, green 155, blue 50, or 0x649B32.
  return (static_cast<std::uint32_t>(i) << 16) | (static_cast<std::uint32_t>(255 - i) << 8) |
         static_cast<std::uint32_t>(i / 2);
}

// Rounds the bits up to whole 32-bit words: 5 pixels at 8 bits are 40 bits, so 8 bytes; 3 pixels
// at 24 bits are 72 bits, so 12 bytes.
int RowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

BITMAPINFOHEADER ImageInfo(int width, int height, int bits, int colours) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bits);
  h.biSizeImage = static_cast<DWORD>(RowBytes(width, bits) * height);
  h.biClrUsed = static_cast<DWORD>(colours);
  return h;
}

HIMAGE MakeImage(int width, int height, int bits, int colours, const std::function<std::uint32_t(int)>& colour,
                 const std::function<std::uint32_t(int, int)>& pixel) {
  const BITMAPINFOHEADER info = ImageInfo(width, height, bits, colours);
  // GPTR zeroes the block, so row padding and palette entries past `colours` are 0. The caller
  // owns it.
  HIMAGE image = static_cast<HIMAGE>(GlobalAlloc(GPTR, HIMAGE_PIXEL_OFFSET + SIZE_T{info.biSizeImage}));
  *ImageHeader(image) = info;
  for (int i = 0; i < colours; ++i) {
    const std::uint32_t c = colour(i);
    // RGBQUAD starts with blue, which is the low byte of 0xRRGGBB.
    ImagePalette(image)[i] = RGBQUAD{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
  }
  const int fila = RowBytes(width, bits);
  for (int y = 0; y < height; ++y) {
    // Row 0 of the picture is the last one stored: with height 3, y = 0 goes to stored row 2.
    BYTE* p = ImagePixels(image) + static_cast<std::ptrdiff_t>(height - 1 - y) * fila;
    // Depths other than 8 and 24 get one byte value across the whole row, padding included, so
    // pixel is called only for x = 0.
    if (bits != 8 && bits != 24) {
      if (width > 0) std::memset(p, static_cast<BYTE>(pixel(0, y)), static_cast<std::size_t>(fila));
      continue;
    }
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = pixel(x, y);
      if (bits == 8) {
        p[x] = static_cast<BYTE>(v);
      } else {
        p[3 * x] = static_cast<BYTE>(v);
        p[3 * x + 1] = static_cast<BYTE>(v >> 8);
        p[3 * x + 2] = static_cast<BYTE>(v >> 16);
      }
    }
  }
  return image;
}

HIMAGE MakePalettedImage(int width, int height, const std::function<std::uint32_t(int)>& colour,
                         const std::function<std::uint32_t(int, int)>& index) {
  return MakeImage(width, height, 8, HIMAGE_PALETTE_ENTRIES, colour, index);
}

std::vector<std::uint8_t> DibRecord(HIMAGE image) {
  const BITMAPINFOHEADER& h = *ImageHeader(image);
  std::vector<std::uint8_t> out;
  Append(out, &h, sizeof h);
  // Copies only the used entries at four bytes each, so the record can be shorter than the block,
  // whose pixels start at a fixed offset.
  Append(out, ImagePalette(image), 4 * std::size_t{h.biClrUsed});
  Append(out, ImagePixels(image), h.biSizeImage);
  return out;
}

std::vector<std::uint8_t> BmpFile(HIMAGE image) {
  const std::vector<std::uint8_t> record = DibRecord(image);
  // The pixels follow the 14-byte file header, the 40-byte information header and the colours: 54
  // without a palette, 1078 with 256 entries.
  const std::uint32_t offset = 14 + 40 + 4 * ImageHeader(image)->biClrUsed;
  const std::uint32_t size = 14 + static_cast<std::uint32_t>(record.size());
  std::vector<std::uint8_t> out = {'B', 'M'};
  // The fields are appended one by one because a plain struct could get padding after the two-byte
  // signature.
  Append(out, &size, 4);
  const std::uint32_t reserved = 0;
  Append(out, &reserved, 4);
  Append(out, &offset, 4);
  out.insert(out.end(), record.begin(), record.end());
  return out;
}

}  // namespace test_support
