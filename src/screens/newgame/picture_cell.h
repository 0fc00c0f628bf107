#pragma once
// What the picture cells of the new-game window and of the saved-puzzle window share: the frame
// around the chosen or pressed picture, and the parent's background showing around the picture.

#include "util/himage.h"
#include "win32/types.h"

// With `marcada`, a closed line of `pluma` from one pixel above-left of the picture at (x, y) of
// w x h to one pixel below-right of it; then the picture, grown by the frame when there is one,
// leaves the clip so that the background is painted around it.
void MarcarImagenCelda(HDC dc, int x, int y, int w, int h, HPEN pluma, bool marcada);
// Paints `area` of the cell from the parent's background picture, taken at the cell's place in the
// parent moved `desplazamiento_x` pixels to the right.
void FondoCelda(HWND celda, HDC dc, const RECT& area, HIMAGE fondo, int desplazamiento_x);
