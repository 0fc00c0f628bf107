#pragma once
// Creating the screens' controls: a child of a control class at a place, with an identifier,
// showing a picture. The control sizes itself to one frame of the picture, so
// the size given at creation is only provisional.

#include "util/himage.h"
#include "win32/types.h"
#include "win32/user.h"

HWND CrearControl(HWND padre, const char* clase, DWORD estilo, int x, int y, int id, HIMAGE imagen);
