#pragma once
// Positions and sizes as POINTs, the rectangle test every picture operation relies on, and the frame
// origin rule of picture strips. Scaling by a double truncates toward zero, as every conversion of a
// ratio to pixels does in this program.

#include "win32/types.h"

POINT Vec(LONG x, LONG y);

POINT operator+(POINT a, POINT b);
POINT& operator+=(POINT& a, POINT b);
POINT operator-(POINT a, POINT b);
POINT& operator-=(POINT& a, POINT b);
bool operator==(POINT a, POINT b);
bool operator!=(POINT a, POINT b);
POINT operator*(double k, POINT a);
POINT operator*(POINT a, double k);
POINT operator/(POINT a, double k);
LONG operator*(POINT a, POINT b);  // a.x * b.x + a.y * b.y

enum TiposArea {
  VEC_NO_CALCULAR = 0,  // overlap test only
  VEC_AREA_OR = 1,      // bounding union
  VEC_AREA_AND = 2,     // intersection
};

struct RECTDATA {
  bool resultado;  // the rectangles overlap (touching edges count)
  POINT pos;
  POINT tam;
};

// Rectangles are closed: sharing an edge or a corner is an overlap, with an intersection of width or
// height 0. The union is computed whether or not they overlap; the intersection only when they do.
// When only the flag is computed, pos and tam are (0, 0).
RECTDATA VecSolaparCuadros(POINT pos_a, POINT tam_a, POINT pos_b, POINT tam_b, int modo);

// Origin of frame `cuadro` in a strip of `columnas` columns of frames of size `tam`; a masked strip
// has a mask band under every row of frames.
POINT VecCoorCuadro(POINT tam, int cuadro, int columnas, bool mascara);
