#pragma once
// PNG pictures through libpng, read row by row from the file (an interlaced one is gathered whole
// first, its passes needing every row). The reader fails where the file ends, so a chunk that claims
// more bytes than are left is damage (ERROR_INVALID_DATA), never a loop over bytes that are not
// there; libpng's own limits bound the picture and its ancillary chunks.

#include <cstdio>

#include "gdi/PictureSink.h"

namespace plat {

// 0, or a Win32 error: ERROR_INVALID_DATA, ERROR_NOT_ENOUGH_MEMORY, or the sink's own.
DWORD decode_png(std::FILE* file, PictureSink& sink);

}  // namespace plat
