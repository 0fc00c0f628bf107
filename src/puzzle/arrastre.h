#pragma once
// The mouse on the views: a press grabs the topmost piece under the pointer (or starts a rubber
// band), moves draw the grabbed piece straight onto the screen of whatever view is under the pointer
// (with a saved copy of the background under it, so nothing is recomposed while the mouse moves; in
// relief with its shadow on that view's picture), and the release changes the puzzle state. One drag
// at a time.

#include "win32/types.h"

enum ModoArrastre { ARRASTRE_NADA = 0, ARRASTRE_PIEZA = 1, ARRASTRE_BANDA = 2 };

struct EstadoArrastre {
  int Modo = ARRASTRE_NADA;
  // At a press: the press point; during a piece drag: press point - grabbed piece's position.
  POINT Ancla{0, 0};
  HWND Destino = nullptr;   // the view the dragged piece is drawn on
  POINT PosDibujada{0, 0};  // where it was last drawn, in Destino's client coordinates
  POINT Banda[5] = {};
  bool Soltando = false;    // a release is running
  bool Convertida = false;  // the grabbed piece is held in the display format (DibujarPieza)
};

extern EstadoArrastre Arrastre;

// The view window's mouse handlers, with the point in that window's client coordinates.
void PulsarVista(int v, HWND hwnd, POINT p);
void MoverVista(int v, HWND hwnd, POINT p);
void SoltarVista(int v, HWND hwnd, POINT p);

// Piece i's inside pixels into the drag composite with its tile's top-left at `lugar`, in the display
// format, inverted in dots when it is selected; in relief its shadow too, darkening view v's picture
// under the tile at `pos` (clipped to the picture). The converted pixels are kept: the later moves
// of the drag only copy them.
void DibujarPieza(DWORD i, int v, POINT pos, POINT lugar);

// The dragged piece goes back: the screen is restored and its place recomposed in source view v.
void CancelarArrastre(int v);
