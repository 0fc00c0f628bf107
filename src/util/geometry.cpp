/*
 * Arithmetic on POINTs, a rectangle overlap test with optional union or intersection, and the
 * frame lookup for picture strips. VecSolaparCuadros classifies each edge of the first rectangle
 * against the second through Clase, then derives both the flag and the resulting area from those
 * four classes. The functions keep no state; doubtful sizes are reported through DebugStop and the
 * calculation goes on.
 */
#include "util/geometry.h"

#include "util/debug.h"

POINT Vec(LONG x, LONG y) { return POINT{x, y}; }

POINT operator+(POINT a, POINT b) { return POINT{a.x + b.x, a.y + b.y}; }
POINT& operator+=(POINT& a, POINT b) { return a = a + b; }
POINT operator-(POINT a, POINT b) { return POINT{a.x - b.x, a.y - b.y}; }
POINT& operator-=(POINT& a, POINT b) { return a = a - b; }
bool operator==(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }
bool operator!=(POINT a, POINT b) { return !(a == b); }
// Each coordinate is truncated on its own: 0.5 * (-3, 5) gives (-1, 2).
POINT operator*(double k, POINT a) { return POINT{static_cast<LONG>(k * a.x), static_cast<LONG>(k * a.y)}; }
POINT operator*(POINT a, double k) { return k * a; }
POINT operator/(POINT a, double k) { return POINT{static_cast<LONG>(a.x / k), static_cast<LONG>(a.y / k)}; }
LONG operator*(POINT a, POINT b) { return a.x * b.x + a.y * b.y; }

namespace {

// 0 before the interval [start, start + length], 1 inside it, 2 after it.
int Clase(LONG value, LONG start, LONG length) {
  if (value < start) return 0;
  if (value <= start + length) return 1;
  return 2;
}

}  // namespace

RECTDATA VecSolaparCuadros(POINT pos_a, POINT tam_a, POINT pos_b, POINT tam_b, int modo) {
  DebugStop(tam_a.x < 0 || tam_a.y < 0, "valores de tama\xF1o invalidos");
  DebugStop(tam_b.x < 0 || tam_b.y < 0, "valores de tama\xF1o invalidos");
  DebugStop(tam_a.x == 0 && tam_b.x == 0, "valores de tama\xF1o invalidos");
  DebugStop(tam_a.y == 0 && tam_b.y == 0, "valores de tama\xF1o invalidos");

  const int izquierda = Clase(pos_a.x, pos_b.x, tam_b.x);
  const int derecha = Clase(pos_a.x + tam_a.x, pos_b.x, tam_b.x);
  const int arriba = Clase(pos_a.y, pos_b.y, tam_b.y);
  const int abajo = Clase(pos_a.y + tam_a.y, pos_b.y, tam_b.y);

  RECTDATA r{};
  // On each axis, a must not end before b starts, nor start after b ends.
  r.resultado = derecha > 0 && izquierda < 2 && abajo > 0 && arriba < 2;
  if (modo != VEC_AREA_OR && modo != VEC_AREA_AND) return r;
  // Without an overlap the inner edges cross: spans 0..10 and 20..30 would give a width of 10 - 20
  // = -10.
  if (modo == VEC_AREA_AND && !r.resultado) return r;

  // The union takes the outer edge of each pair, the intersection the inner one.
  const bool union_ = modo == VEC_AREA_OR;
  // With a spanning 0..10 and b 5..15, izquierda is 0 and derecha is 1. The union takes a's left
  // and b's right, 0..15; the intersection takes b's left and a's right, 5..10.
  r.pos.x = (izquierda == 0) == union_ ? pos_a.x : pos_b.x;
  r.tam.x = ((derecha == 2) == union_ ? pos_a.x + tam_a.x : pos_b.x + tam_b.x) - r.pos.x;
  r.pos.y = (arriba == 0) == union_ ? pos_a.y : pos_b.y;
  r.tam.y = ((abajo == 2) == union_ ? pos_a.y + tam_a.y : pos_b.y + tam_b.y) - r.pos.y;
  return r;
}

POINT VecCoorCuadro(POINT tam, int cuadro, int columnas, bool mascara) {
  const unsigned int k = static_cast<unsigned int>(cuadro);
  const unsigned int c = static_cast<unsigned int>(columnas);
  if (c == 0) return POINT{0, 0};  // no strip has zero columns; do not divide by it
  const LONG f = mascara ? 2 : 1;
  // Frame 5 of a masked strip with 3 columns of 32x32 frames is in column 2, row 1, so its origin
  // is (64, 64); unmasked it would be (64, 32).
  return POINT{tam.x * static_cast<LONG>(k % c), f * tam.y * static_cast<LONG>(k / c)};
}
