#pragma once
// The DIB drawing service: draws packed device-independent pictures onto DCs, stretching when the
// sizes differ. Source coordinates count from the picture's top-left.

#include "win32/gdi.h"

constexpr UINT DDF_UPDATE = 0x0002;
constexpr UINT DDF_SAME_HDC = 0x0004;
constexpr UINT DDF_SAME_DRAW = 0x0008;
constexpr UINT DDF_DONTDRAW = 0x0010;
constexpr UINT DDF_BACKGROUNDPAL = 0x0200;
constexpr UINT DDF_HALFTONE = 0x1000;

HDRAWDIB DrawDibOpen();
BOOL DrawDibClose(HDRAWDIB drawdib);
// Sizes of -1: the picture's own size (source) or the source's (destination). `bits` null: the
// pixels follow the header's colour table.
BOOL DrawDibDraw(HDRAWDIB drawdib, HDC dc, int x, int y, int width, int height, LPBITMAPINFOHEADER header, LPVOID bits,
                 int src_x, int src_y, int src_width, int src_height, UINT flags);
// The display is true-colour: nothing to realise, so the count of changed colours is 0.
UINT DrawDibRealize(HDRAWDIB drawdib, HDC dc, BOOL background);
