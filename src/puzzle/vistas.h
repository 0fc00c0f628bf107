#pragma once
// The views' pictures: every view (boxes 0..5, table 6) keeps a 24-bit bottom-up picture of what it
// shows, pieces over the table texture, and recomposes rectangles of it from the puzzle state when
// pieces move. Painting a view is then a single unscaled copy of its picture.

#include <memory>

#include "puzzle/puzzle_state.h"
#include "util/himage.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"

constexpr int MOSAICO_TAMX = 100;
constexpr int MOSAICO_TAMY = 100;

struct Vista {
  HWND Hwnd = nullptr;
  HWND BotonBox = nullptr;  // boxes only: the main screen's button standing for this box
  BITMAPINFOHEADER Header{};
  std::unique_ptr<BYTE[]> Imagen;  // none until the first size, or when it could not be allocated
  int Stride = 0;
  int AltoMenos1 = -1;
  HDRAWDIB DrawDib = nullptr;
};

extern Vista Vistas[NUMVISTAS];
// The installed table texture (8 bits, 100 x 100); owned by the caller of MosaicoPuzzle.
extern HIMAGE TexturaMesa;

// Size of view v's picture; (0, 0) without one.
POINT TamVista(int v);

// Recomposes (x, y, w, h) of view v's picture and, with `invalidar`, invalidates it on screen.
// `sin_tope` leaves out the view's topmost piece (the one being dragged).
void PintarVista(int v, int x, int y, int w, int h, bool invalidar, bool sin_tope);
void PintarVista(int v, POINT pos, POINT tam, bool invalidar, bool sin_tope = false);
void PintarVistaCompleta(int v, bool invalidar);
// Composes one area as a single part: pieces over the texture.
void PintarRectangulo(int v, int x, int y, int w, int h, bool sin_tope);

// Installs the table texture and, when the table exists, recomposes every view.
void MosaicoPuzzle(HIMAGE textura);

// A view's size message: the first size allocates and composes the picture, later ones keep what
// fits and compose what is new. Sizes below 2 are ignored.
void RedimensionarVista(int v, int ancho, int alto);
void LiberarVista(int v);
