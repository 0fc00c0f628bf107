#pragma once
// The DIB drawing service: handles, and drawing a packed DIB onto a DC. Source coordinates count
// from the picture's top-left whichever way its rows are stored, and top-down pictures are drawn
// the right way up (the old service refused them; the program's thumbnails of top-down files need
// them). A size differing from the source's stretches with nearest neighbour; -1 for a size means
// the picture's own (source) or the source's (destination).

#include "base/HandleTable.h"
#include "gdi/DeviceContext.h"

namespace plat {

// A handle keeps nothing but its existence: the display is true-colour, so there is no palette to
// map through.
struct DrawDib {};

HandleTable<DrawDib>& drawdib_handles();

bool draw_dib(DeviceContext& dc, int x, int y, int width, int height, const BITMAPINFO& info, const void* bits,
              int src_x, int src_y, int src_width, int src_height);

}  // namespace plat
