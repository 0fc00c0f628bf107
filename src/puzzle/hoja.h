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

// Rows above and below a mask's tile in its bits, all clear: a band of that many rows may start
// anywhere from a band's height above the tile to its last row and read the mask's bits throughout.
constexpr int MARGEN_BITS = 32;

struct MascaraPieza {
  std::vector<Tramo> tramos;
  std::vector<int> inicio;  // row ty's runs are tramos[inicio[ty]] up to tramos[inicio[ty + 1]]
  // The same rows as bits, in columns of 64 tile columns, with a clear column on either side and
  // MARGEN_BITS clear rows above and below: bit b of Bits(j)[ty] is tile column 64 j + b of row ty,
  // for -1 <= j <= (tile width - 1) / 64 + 1 and -MARGEN_BITS <= ty < tile height + MARGEN_BITS.
  std::vector<std::uint64_t> bits;
  int alto_bits = 0;  // rows of a column of `bits`, margins included
  // The tile columns [x0, x1) and rows [y0, y1) that hold every inside pixel (all empty without one).
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  const std::uint64_t* Bits(int j) const {
    return bits.data() + static_cast<std::ptrdiff_t>(j + 1) * alto_bits + MARGEN_BITS;
  }
};

// Fills the mask's bits and its extent from its runs, for tiles `ancho` columns wide.
void MarcarBits(MascaraPieza& m, int ancho);

// Bytes past the last stored row that may be read: the views copy runs in pairs of 32-byte blocks,
// and the drag's 16-bit conversion reads a little beyond a run.
constexpr std::size_t HOLGURA_HOJA = 64;

struct Hoja {
  bool existe = false;
  std::unique_ptr<BYTE[]> filas;  // the stored rows, `stride` bytes each
  std::size_t capacidad = 0;      // bytes of `filas`
  std::size_t bytes = 0;          // bytes in use
  int stride = 0;
  std::vector<int> fila_de;            // scaled picture row -> stored row
  // Scaled picture row -> the row the views and the drag show: the stored row, or its bevelled copy.
  std::vector<const BYTE*> vista;
  std::vector<MascaraPieza> mascaras;  // the distinct masks of this cut
  std::vector<std::uint16_t> mascara;  // piece -> its mask
};

extern Hoja HojaPiezas;

// Gives the stored rows' memory back, the relief's bevelled rows' too (both are otherwise kept between
// games). Not while a puzzle exists.
void LiberarHoja();
// Bytes the sheet holds for the current puzzle.
std::size_t BytesHoja();
