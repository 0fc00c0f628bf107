#pragma once
// CWNDPREVLUPA, the floating picture preview: a popup owned by the background window showing the
// whole picture of the current puzzle under a title strip with a caption and a close button. The
// player drags it anywhere; the options panel shows and hides it.

#include "win32/types.h"

constexpr int ANCHO_VENTANA_PREVIEW = 240;
constexpr int ALTO_VENTANA_PREVIEW = 180;
constexpr int MAX_TITULO_LUPA = 99;

extern HWND HwndPrevLupa;

// The size the picture is shown at: the puzzle picture scaled to fit 240 x 180.
POINT TamPreview(POINT imagen);

// Registers its class (RegistrarPuzzle does, with the puzzle's other classes).
bool RegistrarLupa(HINSTANCE instance);
// Creates the preview window, hidden.
void ShowLupa(HWND principal);
// Hides the window and reloads its picture from the engine's current picture.
void ActualizarLupa();
