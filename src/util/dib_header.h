#pragma once
// The one check of a picture's information header that comes from outside the program: a BMP file
// (ImageLoader) or an archive record (LoadResourceImage). Both keep only the first 40 bytes; the
// later, longer forms of the header (108 and 124 bytes) begin with the same fields, and their colour
// table follows the whole header. Everything the header says is checked here before any size,
// offset or row count is computed from it, so that no reader and no user of the block it fills
// trusts a header size or a dimension that was not checked.

#include "win32/gdi.h"
#include "win32/types.h"

// Header sizes accepted: the classic 40-byte header and its two extensions.
bool DibHeaderSizeKnown(DWORD size);

// Largest width and row count accepted: the signed 16-bit coordinate range the drawing code and the
// puzzle's geometry work in. Larger values only come from damaged files.
constexpr LONG DIB_MAX_SIDE = 32767;

// Bit counts a picture may have: the indexed 1, 4 and 8, and 16, 24 and 32 bits per pixel.
bool DibBitCountKnown(WORD bits);

// True when the header describes a picture the program can hold: a known header size, one plane,
// width and row count from 1 to DIB_MAX_SIDE (INT_MIN refused), a known bit count, no bit-field
// masks and at most 256 colours. Says nothing of where the colour table and the rows lie.
bool DibHeaderAcceptable(const BITMAPINFOHEADER& header);
