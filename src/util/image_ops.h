#pragma once
// Drawing and combining HIMAGE blocks without GDI objects (the non-GDI mode): to a DC through the
// DIB drawing service, one handle opened and closed around each draw, and between two blocks in
// place on the destination's bytes. Image coordinates are top-down whichever way the rows are stored.

#include "util/himage.h"
#include "win32/gdi.h"
#include "win32/types.h"

// The rectangle (sx, sy, w, h) of `image`, unscaled, at (x, y) of `dc`. Only a plain copy is
// supported: any other operation is reported and drawn as a copy.
void BitBlt(HDC dc, int x, int y, int w, int h, HIMAGE image, int sx, int sy, DWORD rop);

// The same rectangle of `image` onto `rect` of `dc` (how windows paint themselves); without an image
// the rectangle is painted black whatever `rop` says.
void PaintClient(HDC dc, const RECT& rect, HIMAGE image, DWORD rop);

// Combines the rectangle (sx, sy, w, h) of `src` into (x, y) of `dst` with SRCCOPY, SRCAND or
// SRCINVERT, byte by byte; both must have the same bit count and colour count. The rectangle is
// clipped to both images with destination and source kept aligned. Only 8- and 24-bit blocks are
// combined; others are left alone.
void BitBlt(HIMAGE dst, int x, int y, int w, int h, HIMAGE src, int sx, int sy, DWORD rop);

// Gives `dst` the colour table of `src` (bit count, colour count and entries); pixels untouched.
// Both must be indexed.
void CopyPalette(HIMAGE src, HIMAGE dst);
