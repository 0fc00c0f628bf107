#pragma once
// What the screens drawn over a picture of their own answer alike:
//  - WM_PAINT: the invalid part copied from the picture;
//  - WM_QUERYNEWPALETTE, and WM_PALETTECHANGED caused by another window: everything repainted,
//    without erasing;
//  - WM_CLOSE: the owner brought to the foreground, the window destroyed.

#include "util/himage.h"
#include "win32/types.h"

// True when `msg` was one of these; the window procedure then answers 0.
bool ProcVentanaConFondo(HWND hwnd, UINT msg, WPARAM wparam, HIMAGE fondo, HWND owner);
