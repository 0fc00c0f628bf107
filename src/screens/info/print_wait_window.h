#pragma once
// CWNDESPEREIMPRIMIENDO, the wait window of printing: the message background with the "printing"
// text of the current language and five progress boxes, centred on the screen over its owner. Its
// owner comes back to the foreground when it closes.

#include "win32/types.h"

constexpr int NUM_PROGRESO = 5;

bool RegistrarEspera(HINSTANCE instance);

// Creates the window owned by `owner` and paints it at once; its handle, or null.
HWND AbrirEspera(HWND owner);

// Fills box `i` (0 .. NUM_PROGRESO - 1) and shows it at once, without returning to the loop.
void MarcarProgreso(HWND espera, int i);
