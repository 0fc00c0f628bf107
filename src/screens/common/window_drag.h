#pragma once
// Moving a pop-up by dragging its background with the left button, as the new-game window and the
// table-texture chooser do: the window follows the pointer's movement on the screen, keeping its
// size and its place in the Z order.

#include "win32/types.h"

struct ArrastreVentana {
  bool Activo = false;
  POINT Ultimo{0, 0};  // the pointer, screen coordinates, at the last step
};

// The window's mouse messages; true when `msg` was one of them.
bool ArrastrarVentana(ArrastreVentana& arrastre, HWND hwnd, UINT msg, LPARAM lparam);
