// DrawDib: device-independent pictures drawn stretched into a DC.

#include "win32/drawdib.h"

#include "gdi/DrawDib.h"
#include "gdi/GdiObjects.h"
#include "win32/kernel.h"

using namespace plat;

HDRAWDIB DrawDibOpen() { return static_cast<HDRAWDIB>(drawdib_handles().add(std::make_unique<DrawDib>())); }

BOOL DrawDibClose(HDRAWDIB drawdib) { return drawdib_handles().remove(drawdib) ? TRUE : FALSE; }

BOOL DrawDibDraw(HDRAWDIB drawdib, HDC dc, int x, int y, int width, int height, LPBITMAPINFOHEADER header, LPVOID bits,
                 int src_x, int src_y, int src_width, int src_height, UINT flags) {
  DeviceContext* d = GdiObjects::instance().dc(dc);
  if (!drawdib_handles().lookup(drawdib) || !d || !header) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Reports success without painting, but only after the handles and the header have passed their
  // checks.
  if (flags & DDF_DONTDRAW) return TRUE;
  // The header is read as the start of a BITMAPINFO, so a paletted image needs its colour table
  // directly after it.
  return draw_dib(*d, x, y, width, height, *reinterpret_cast<const BITMAPINFO*>(header), bits, src_x, src_y, src_width,
                  src_height)
             ? TRUE
             : FALSE;
}

UINT DrawDibRealize(HDRAWDIB, HDC, BOOL) { return 0; }
