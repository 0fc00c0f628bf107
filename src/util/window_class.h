#pragma once
// The program's usual window class: its own DC, the arrow cursor, no extra bytes.

#include "win32/types.h"
#include "win32/user.h"

// Registers window class `clase` of the usual kind with window procedure `proc` and the background
// brush `fondo` (none by default).
bool RegistrarVentana(HINSTANCE instance, const char* clase, WNDPROC proc, HBRUSH fondo = nullptr);
