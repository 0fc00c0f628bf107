#pragma once
// The engine's per-pixel paths as they were first written, kept as the reference the run-based
// paths are compared with: the cut into a sheet of 4-byte pixels (blue, green, red, inside), the
// composition of a view's picture from that sheet and the drawing of a dragged piece into the drag
// composite. They read the same puzzle state as the engine and write only into the caller's buffers.
// The relief is worked out pixel by pixel from the sheet: a bevel pixel from its distance to the
// outline, a shadow pixel from the piece moved, both against the joined neighbours' pixels.

#include <cstdint>
#include <vector>

#include "puzzle/puzzle.h"

namespace referencia {

struct Hoja {
  std::vector<BYTE> pixeles;
  int ancho = 0;
  int alto_menos1 = -1;
  // Sheet pixel (tx, ty) of piece i's tile.
  const BYTE* Pixel(DWORD i, int tx, int ty) const;
};

// Cuts the current picture with the puzzle state's grid, scale, sizes and die (as the engine's last
// cut left them). False when the picture or the die cannot be read.
bool Cortar(Hoja& hoja);

// Piece i's colour at its tile pixel (tx, ty) as the views show it: the picture's, under the bevel
// when the pieces are in relief.
void Color(const Hoja& hoja, DWORD i, int tx, int ty, BYTE bgr[3]);

// A copy of view v's picture recomposed at (x, y, w, h) the way the engine did: 5 x 5 parts, each
// walked from the topmost piece with a byte mask of covered pixels, then the texture.
std::vector<BYTE> PintarVista(const Hoja& hoja, int v, int x, int y, int w, int h, bool sin_tope);

// Piece i's inside pixels written into a picture laid out like the drag composite, at `lugar`, in
// format f; in relief, its shadow pixels too: view v's picture under them with the tile at `pos`,
// darkened (those outside the picture left as they are).
void DibujarPieza(const Hoja& hoja, const FormatoPantalla& f, DWORD i, int v, POINT pos, POINT lugar, BYTE* bits,
                  int stride, int alto_menos1);

}  // namespace referencia
