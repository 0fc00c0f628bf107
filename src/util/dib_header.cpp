/*
 * Side-effect-free tests on the fields of a picture header: DibHeaderAcceptable joins the size and
 * bit-count lists to its own limits on planes, dimensions, compression and colours.
 */
#include "util/dib_header.h"

#include "util/image_loader.h"

bool DibHeaderSizeKnown(DWORD size) { return size == 40 || size == 108 || size == 124; }

bool DibBitCountKnown(WORD bits) {
  switch (bits) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: return true;
    default: return false;
  }
}

bool DibHeaderAcceptable(const BITMAPINFOHEADER& header) {
  // The height is compared as a 64-bit value: negating INT_MIN is not a row count.
  const LONGLONG rows = header.biHeight < 0 ? -static_cast<LONGLONG>(header.biHeight) : header.biHeight;
  // Height 0 fails, and so does -32768, which gives 32768 rows. A biClrUsed of 0 passes.
  return DibHeaderSizeKnown(header.biSize) && header.biPlanes == 1 && header.biWidth >= 1 &&
         header.biWidth <= DIB_MAX_SIDE && rows >= 1 && rows <= DIB_MAX_SIDE && DibBitCountKnown(header.biBitCount) &&
         header.biCompression != BI_BITFIELDS && header.biClrUsed <= IL_MAX_PALETTE;
}
