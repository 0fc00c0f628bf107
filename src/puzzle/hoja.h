#pragma once
// The piece sheet. A piece's pixels are the scaled picture's pixels under its tile, and which of them
// are inside depends only on its die cell and on the grid borders it touches. So the sheet keeps the
// picture scaled once (scaled in width, one stored row per distinct picture row, 3 bytes a pixel:
// blue, green, red) and a few masks, each shared by every piece of one die cell and border
// situation, as runs of inside pixels per tile row. That is a fraction of a sheet of whole tiles, and
// lets the views copy whole runs. The stored rows' memory is kept from one game to the next, so a
// first game costs what a later one does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "win32/types.h"

// Tile columns [x0, x1) of one tile row are inside.
struct Tramo {
  int x0, x1;
};

struct MascaraPieza {
  std::vector<Tramo> tramos;
  std::vector<int> inicio;  // row ty's runs are tramos[inicio[ty]] up to tramos[inicio[ty + 1]]
};

struct Hoja {
  bool existe = false;
  std::unique_ptr<BYTE[]> filas;  // the stored rows, `stride` bytes each
  std::size_t capacidad = 0;      // bytes of `filas`
  std::size_t bytes = 0;          // bytes in use
  int stride = 0;
  std::vector<int> fila_de;            // scaled picture row -> stored row
  std::vector<MascaraPieza> mascaras;  // the distinct masks of this cut
  std::vector<std::uint16_t> mascara;  // piece -> its mask
};

extern Hoja HojaPiezas;

// Gives the stored rows' memory back (it is otherwise kept between games). Not while a puzzle exists.
void LiberarHoja();
// Bytes the sheet holds for the current puzzle.
std::size_t BytesHoja();
