#pragma once
// Transfers between DIB-described memory and DCs or bitmaps: SetDIBitsToDevice, StretchDIBits and
// GetDIBits, including GetDIBits' description of a bitmap (the display-format probe).
//
// DIB coordinates of a bottom-up picture count rows from the bottom, as these calls always did;
// a top-down picture counts them from the top.

#include "gdi/Bitmap.h"
#include "gdi/DeviceContext.h"

namespace plat {

// Returns the number of scan lines transferred (0 on failure).
int set_dib_bits_to_device(DeviceContext& dc, int x, int y, int width, int height, int src_x, int src_y, int start_scan,
                           int lines, const void* bits, const BITMAPINFO& info);
bool stretch_dib_bits(DeviceContext& dc, int x, int y, int width, int height, int src_x, int src_y, int src_width,
                      int src_height, const void* bits, const BITMAPINFO& info, DWORD rop);

// With bits: copies `lines` scans from `start` into `bits` in the format `info` describes, and the
// colour table of an indexed format into `info`; returns the scans copied. Without bits: a bit count
// of 0 asks for the bitmap's own description (16 and 32 bits as bit fields); another bit count asks
// for that format's masks or colour table, written after the header. Returns 0 on failure.
int get_dib_bits(Bitmap& bitmap, int start, int lines, void* bits, BITMAPINFO& info);

}  // namespace plat
