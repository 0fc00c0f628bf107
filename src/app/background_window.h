#pragma once
// CWNDBACK, the background window: full screen, black, the owner of the whole main screen. Its
// creation builds the main screen (the table texture, the title strip, the bars and their panels,
// the table with the floating preview, the box buttons, the boxes, the information button); its
// destruction ends the program's loop.

#include "win32/types.h"

// y of the framed clip's tab on the right edge, below the last box button: screen height / 2 + 180.
int VideoTabY(int alto_pantalla);

bool RegistrarPrincipal(HINSTANCE instance);
// Creates the background window full screen; its handle goes to HwndPrincipal.
HWND CrearVentanaPrincipal(HINSTANCE instance);

LRESULT CALLBACK PrincipalWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
