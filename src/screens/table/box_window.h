#pragma once
// CWNDBOX, the six boxes: floating windows owned by the background window, each with a title band
// (its name, a close and a rename button), a black mitred frame, and a piece window of the puzzle
// engine in which the pieces put into the box lie. A box moves by its title band and resizes by its
// left, right and bottom edges and its bottom corners.

#include "win32/types.h"

class ControlDC;

constexpr int NUM_BOTONES_BOX = 6;
constexpr int ID_BOTON_BOX = 100;  // box button i has identifier 100 + i

// The box buttons along the right edge and their strips (archive pictures 200 + i, or 600 + i while
// box i holds pieces): the background window makes them, the strips exist while it does.
extern HWND HwndBotonBox[NUM_BOTONES_BOX];
extern ControlDC* BotonBoxDc;

constexpr int NUM_BOXS = 6;
constexpr int MAX_BOXNAME_LENGTH = 40;  // with the terminating zero
constexpr int TAM_MIN_BOX = 200;
constexpr int BORDE_BOX = 6;

// Drag modes of the boxes (one for all six: only one box holds the capture at a time).
enum ModoArrastreBox {
  BOX_NADA = 0,
  BOX_MOVER = 1,
  BOX_IZQUIERDA = 2,
  BOX_ABAJO = 3,
  BOX_DERECHA = 4,
  BOX_ABAJO_IZQUIERDA = 5,
  BOX_ABAJO_DERECHA = 6,
};

extern HWND HwndBox[NUM_BOXS];

// The drag mode a press at (x, y) of a box's client area of size (w, h) starts; titleH is the
// height of the title band.
ModoArrastreBox ModoPulsacionBox(int x, int y, int w, int h, int titleH);
// A new width or height during a resize: at least 200, at most the screen's.
int LimitarTamBox(int valor, int maximo);

bool RegistrarBox(HINSTANCE instance);
// Creates the six boxes, hidden, with their piece windows; the box buttons must exist.
void ShowBoxs(HWND principal);
// A box still called by its first name ("Box1 ", in any language) takes that name in the current
// language; a name the player gave stays.
void TraducirNombresBoxs();
// Hides every box other than `except`, then the floating preview, before a window that must not be
// covered opens.
void QuitarVentanas(HWND except);
