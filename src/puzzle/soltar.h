#pragma once
// What a drop does to the puzzle state: hit testing, joining a piece to a true neighbour within 6
// pixels (only in the four grid directions, only through the piece the player grabbed), group
// identifiers, moving pieces and groups between views, moving a rubber-band selection, and the
// repaints and notices that follow. All on the puzzle state; the screen is the drag's business.

#include "win32/types.h"

constexpr int DISTANCIA_PEGADO = 6;

// The topmost piece of view v with an inside pixel at p (strictly inside its tile): its list position.
bool PiezaEnPunto(int v, POINT p, DWORD* posicion);

// Brings list position k of view v to the front and gathers its selection companions (when it is
// selected) or its group right behind it; with `repintar` their area is recomposed (not invalidated).
void JuntarSeleccion(int v, DWORD k, bool repintar);

// Drops piece i (with its group, which lies at the front of view s) with its tile at P in view t,
// joining it to a neighbour when one is close enough; may complete the puzzle.
void SoltarPieza(int t, int s, DWORD i, POINT P);

// A drag that ended over window x, not the source view s: a drop into another view (directly or
// through its box button, at the box view's centre) or a cancel. True when it was a drop.
bool SoltarEnOtraVista(int s, HWND x);

// Moves the selection at the front of view s so that its front piece lies at P in view t, each piece
// kept inside t's limits; no joining.
void MoverSeleccion(int s, int t, POINT P);

// Moves the m loose pieces `piezas` of view s into view t, piece piezas[k] with its tile at
// lugares[k], at the front of t in that order and not selected; no joining. Both views are
// recomposed and the views that fill or empty are announced, as for a drop.
void PasarSueltas(int s, int t, const DWORD* piezas, const POINT* lugares, DWORD m);
