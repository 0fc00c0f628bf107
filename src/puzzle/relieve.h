#pragma once
// The pieces' relief: a thin bevel along a piece's outline (light on its upper and left edges, dark
// on its lower and right ones) and a soft shadow below and to the right of it, over whatever lies
// under it. Both follow from a piece's die mask and from which of its eight neighbours it is joined
// to (no bevel and no shadow where a joined neighbour lies), so they are worked out once per mask and
// set of joined neighbours, an aspect: the loose pieces' ones at the cut, the others at their first
// join. The bevel is baked into a copy of the scaled picture holding every scaled row (the bevel
// differs from row to row), which the views and the drag copy from as they copy the plain picture;
// the shadow is two levels of bits laid out as a mask's, which the composition darkens under a piece
// (and the drag under the piece it moves).
// With the setting off the pieces are drawn flat, from the plain picture and without shadows.

#include <cstdint>
#include <map>
#include <memory>
#include <array>
#include <utility>
#include <vector>

#include "puzzle/hoja.h"
#include "win32/types.h"

// The look of the pieces: true (the default) bevelled and shadowed, false flat.
extern bool Relieve;

// The setting in Velmora.ini: key "Relieve" of section "Velmora", "0" for the flat look; anything
// else, or no key, is the relief.
bool RelieveGuardado();
bool GuardarRelieve(bool activo);
// Changes the look at once: the setting saved, the current puzzle's relief made or dropped and every
// view recomposed.
void CambiarRelieve(bool activo);

constexpr int MAX_GROSOR_BISEL = 3;
constexpr int NIVELES_SOMBRA = 2;  // 1 the soft rim, 2 the core

// A bevel band's width, 1 to 3 pixels with the cell's size, and how far the shadow falls.
int GrosorBisel(POINT celda);
int DesplazamientoSombra(POINT celda);
// A colour byte under the bevel: tono k > 0 lightens it (k = 1 at the outline, the most), k < 0
// darkens it, 0 keeps it.
BYTE Tono(BYTE v, int tono);
// A colour byte under a shadow of level 1 (13/16 of it, about) or 2 (5/8).
BYTE Oscurecer(BYTE v, int nivel);

struct Aspecto {
  struct Bisel {
    std::int16_t x, y;  // tile pixel
    std::int8_t tono;
  };
  std::vector<Bisel> bisel;  // the inside pixels the bevel changes
  // Level n's shadow pixels (outside the piece and its joined neighbours, inside its tile) in the
  // layout of MascaraPieza::bits.
  std::vector<std::uint64_t> sombra[NIVELES_SOMBRA];
  int alto_bits = 0;
  // Per bit column j (from -1), the tile rows [first, second) holding its shadow pixels.
  std::vector<std::pair<int, int>> filas_sombra;
  // The tile columns [x0, x1) and rows [y0, y1) holding every inside and every shadow pixel.
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  const std::uint64_t* Sombra(int nivel, int j) const {
    return sombra[nivel - 1].data() + static_cast<std::ptrdiff_t>(j + 1) * alto_bits + MARGEN_BITS;
  }
};

struct RelieveHoja {
  bool activo = false;
  int grosor = 0, desplazamiento = 0;
  // The bevelled picture: scaled row py at py * the sheet's stride. Its memory, `capacidad` bytes,
  // is kept from one game to the next, as the sheet's is.
  std::unique_ptr<BYTE[]> filas;
  std::size_t capacidad = 0;
  std::vector<Aspecto> aspectos;
  // An aspect's key: its mask and, for each neighbour, 1 + the neighbour's mask when joined, else 0.
  std::map<std::array<std::uint32_t, 9>, int> indice;
  std::vector<int> aspecto;                          // piece -> its aspect
  std::vector<std::array<std::uint32_t, 9>> clave;  // piece -> its aspect's key
  std::vector<DWORD> grupos;                         // the groups the aspects were found for
};

extern RelieveHoja RelieveActual;

// The relief of the puzzle just cut (with Relieve on), and its end with the puzzle or the setting;
// then the bevelled picture's memory can be given back too (not while a relief is in use).
bool PrepararRelieve();
void LiberarRelieve();
void SoltarMemoriaRelieve();
// Follows the joins made since the last call (groups are changed in many places: drops, hints,
// giving up, undo, loads): pieces whose joined neighbours changed get their aspect and their bevel
// again. Cheap when nothing changed.
void ActualizarRelieve();

inline const Aspecto* AspectoDe(DWORD i) {
  return RelieveActual.activo ? &RelieveActual.aspectos[static_cast<std::size_t>(RelieveActual.aspecto[i])] : nullptr;
}
