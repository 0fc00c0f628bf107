#pragma once
// HIMAGE: a packed device-independent image in one block of fixed global memory, so the handle is
// also the block's address. Layout: the 40-byte BITMAPINFOHEADER, a 256-entry colour table area of
// which only the first biClrUsed entries mean anything, and the pixel rows from byte 1064 whatever
// the colour count.

#include "win32/gdi.h"
#include "win32/types.h"

struct HIMAGE__;
using HIMAGE = HIMAGE__*;

constexpr int HIMAGE_PALETTE_OFFSET = 40;
constexpr int HIMAGE_PALETTE_ENTRIES = 256;
constexpr int HIMAGE_PIXEL_OFFSET = HIMAGE_PALETTE_OFFSET + 4 * HIMAGE_PALETTE_ENTRIES;  // 1064

inline BITMAPINFOHEADER* ImageHeader(HIMAGE image) { return reinterpret_cast<BITMAPINFOHEADER*>(image); }
inline RGBQUAD* ImagePalette(HIMAGE image) {
  return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(image) + HIMAGE_PALETTE_OFFSET);
}
inline BYTE* ImagePixels(HIMAGE image) { return reinterpret_cast<BYTE*>(image) + HIMAGE_PIXEL_OFFSET; }
