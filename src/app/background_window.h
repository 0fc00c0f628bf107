#pragma once
// CWNDBACK, the background window: full screen, black, the owner of the whole main screen. Its
// creation builds the main screen (the table texture, the title strip, the bars and their panels,
// the table with the floating preview, the box buttons, the boxes, the information button); its
// destruction ends the program's loop.

#include "util/control_dc.h"
#include "win32/types.h"

constexpr int NUM_BOTONES_BOX = 6;
constexpr int ID_BOTON_BOX = 100;  // box button i has identifier 100 + i

// The box buttons and their strips (archive pictures 200 + i, or 600 + i while box i holds pieces);
// the strips exist while the background window does.
extern HWND HwndBotonBox[NUM_BOTONES_BOX];
extern ControlDC* BotonBoxDc;
// The table texture: archive picture 6000 + texture index, handed to the puzzle engine.
extern ControlDC MosaicoDc;
extern int IndiceMosaico;

// y of the framed clip's tab on the right edge, below the last box button: screen height / 2 + 180.
int VideoTabY(int alto_pantalla);

bool RegistrarPrincipal(HINSTANCE instance);
// Creates the background window full screen; its handle goes to HwndPrincipal.
HWND CrearVentanaPrincipal(HINSTANCE instance);

LRESULT CALLBACK PrincipalWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
