#pragma once
// JPEG pictures through libjpeg, decoded at the smallest of its fast scales (1/8, 1/4, 1/2, 1) that
// still gives at least the size the picture is kept at (a 6000 x 4000 photo kept at 2856 x 1904 is
// decoded at 3000 x 2000), row by row, and never held whole. A file that ends before its picture does, or that
// runs more scans than any encoder writes, is damaged (ERROR_INVALID_DATA).

#include <cstdio>

#include "gdi/PictureSink.h"

namespace plat {

// 0, or a Win32 error: ERROR_INVALID_DATA, or the sink's own.
DWORD decode_jpeg(std::FILE* file, PictureSize kept, PictureSink& sink);

}  // namespace plat
