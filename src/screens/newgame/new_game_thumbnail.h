#pragma once
// CWNDPREVFS, the five picture thumbnails of the new-game window's first tab. Each keeps, in its
// four window slots, the thumbnail's format block, its rows, a DrawDib handle and a pressed flag.
// A press and a release inside selects the picture; a double click opens the full-screen preview.

#include "win32/types.h"

constexpr int ANCHO_MINIATURA = 86;
constexpr int ALTO_MINIATURA = 127;

// Makes the thumbnail of the picture at `ruta`, fitted into 82 x 123; a picture that cannot be read
// leaves the thumbnail empty (background only, deaf to the mouse).
void LlenarMiniatura(HWND miniatura, const char* ruta);
// Whether the thumbnail holds a picture.
bool MiniaturaConImagen(HWND miniatura);

LRESULT CALLBACK PrevFsWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
