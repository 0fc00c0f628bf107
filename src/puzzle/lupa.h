#pragma once
// The floating picture preview (CWNDPREVLUPA): a popup owned by the main window showing the whole
// picture of the current puzzle. Defined with the preview window.

#include "win32/types.h"

// Registers its class (RegistrarPuzzle does, with the puzzle's other classes).
bool RegistrarLupa(HINSTANCE instance);
// Creates the preview window, hidden.
void ShowLupa(HWND principal);
// Hides the window and reloads its picture from the engine's current picture.
void ActualizarLupa();
