/*
 * Builds an 8-bit image in one zeroed global block: header, palette, then pixel rows.
 */
#include "PalettedImage.h"

#include <cstddef>

#include "win32/kernel.h"

namespace controls_test {

HIMAGE MakePalettedImage(int width, int height, const std::function<RGBQUAD(int)>& paleta,
                         const std::function<int(int, int)>& valor) {
  // Rows are padded to a multiple of four bytes: width 33 takes 36.
  const int fila = (width + 3) & ~3;
  HIMAGE image = static_cast<HIMAGE>(GlobalAlloc(GPTR, HIMAGE_PIXEL_OFFSET + static_cast<SIZE_T>(fila) * height));
  BITMAPINFOHEADER& h = *ImageHeader(image);
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = 8;
  h.biSizeImage = static_cast<DWORD>(fila * height);
  h.biClrUsed = 256;
  for (int i = 0; i < 256; ++i) ImagePalette(image)[i] = paleta(i);
  for (int y = 0; y < height; ++y) {
    // A positive biHeight means bottom-up rows, so row 0 of a 20-row image is stored last, at
    // index 19.
    BYTE* p = ImagePixels(image) + static_cast<std::ptrdiff_t>(height - 1 - y) * fila;
    for (int x = 0; x < width; ++x) p[x] = static_cast<BYTE>(valor(x, y));
  }
  return image;
}

}  // namespace controls_test
