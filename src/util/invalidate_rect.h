#pragma once
// The invalidation shortcut of the picture code, which thinks in positions and sizes.

#include "win32/types.h"

// Invalidates the rectangle from `pos` to `pos + tam` (right and bottom exclusive) of `hwnd`'s
// client area; true when the system accepted it.
bool InvalidateRectEx(HWND hwnd, POINT pos, POINT tam, bool borrar_fondo);
