/*
 * Keeps the table of DrawDib handles and draws a DIB by stretching its DibImage view onto a DC.
 */
#include "gdi/DrawDib.h"

#include "gdi/DibImage.h"
#include "gdi/Raster.h"

namespace plat {

HandleTable<DrawDib>& drawdib_handles() {
  static auto* table = new HandleTable<DrawDib>(HandleKind::DrawDib);
  return *table;
}

bool draw_dib(DeviceContext& dc, int x, int y, int width, int height, const BITMAPINFO& info, const void* bits,
              int src_x, int src_y, int src_width, int src_height) {
  auto image = DibImage::view(info, bits);
  if (!image) return false;
  // Source sizes are settled first because a negative destination size copies them: a
  // 100-pixel-wide picture with both widths -1 is drawn 100 wide.
  if (src_width < 0) src_width = image->width();
  if (src_height < 0) src_height = image->height();
  if (width < 0) width = src_width;
  if (height < 0) height = src_height;
  DrawTarget target = dc.target();
  stretch_blt(target, x, y, width, height, image->surface(), src_x, src_y, src_width, src_height, SRCCOPY,
              std::nullopt);
  return true;
}

}  // namespace plat
