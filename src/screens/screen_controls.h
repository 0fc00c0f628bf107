#pragma once
// Creating the screens' windows: the usual window class, and a child of a control class at a place,
// with an identifier, showing a picture. The control sizes itself to one frame of the picture, so
// the size given at creation is only provisional.

#include "util/himage.h"
#include "win32/types.h"
#include "win32/user.h"

// Registers window class `clase` of the screens' usual kind: its own DC, the arrow cursor, no extra
// bytes, the background brush `fondo` (none by default).
bool RegistrarVentana(HINSTANCE instance, const char* clase, WNDPROC proc, HBRUSH fondo = nullptr);

HWND CrearControl(HWND padre, const char* clase, DWORD estilo, int x, int y, int id, HIMAGE imagen);
