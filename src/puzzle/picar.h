#pragma once
// Cutting the current picture into pieces. A die is a label picture of R x C cells of TAMCUERPO
// pixels with a TAMPESTANA border; it is laid over the grid like wallpaper and every piece takes the
// pixels that carry its cell's label. The scale and the die geometry become four lookup tables; the
// picture is scaled once into the sheet, and the inside of each distinct die cell and border
// situation is found once and shared by its pieces (puzzle/hoja.h).

#include "win32/gdi.h"
#include "win32/types.h"

// The sizes of a cut: the scaled picture, the cell, the tab and the tile (cell + two tabs).
struct GeometriaCorte {
  POINT Escalada{0, 0};
  POINT Celda{0, 0};
  POINT Pestana{0, 0};
  POINT Tile{0, 0};
};
// What cutting a picture of original.x x original.y (height unsigned) at `escala` into filas x
// columnas gives; false where the cut refuses: a scaled picture under MINTAMPIEZA, no rows or columns,
// or a grid finer than the scaled picture.
bool CalcularGeometria(POINT original, double escala, int filas, int columnas, GeometriaCorte* g);
// Whether a die picture has the size and format a die of filas x columnas cells needs.
bool TroquelValido(const BITMAPINFOHEADER* cabecera, int filas, int columnas);

// Cuts the current picture with the current scale, rows and columns. With `nuevo` it also starts a
// game: every piece on the table, scattered over its lower half in a shuffled stacking order.
bool PicarPuzzle(int filas_troquel, int columnas_troquel, DWORD id_troquel, bool nuevo);
// A new game (the new-game window's OK): the cut, then every view repainted whatever the result.
bool NuevoPuzzle(int filas_troquel, int columnas_troquel, DWORD id_troquel);

// The die map of one axis: tile position i (0 .. tile - 1) to the die position inside a cell's
// window, floor(((i - pestana) * 200 + 66 * celda) / celda) limited to [0, 331]. Exact integers, so a
// piece and its neighbour always read their common edge from the same die pixels.
void MapaTroquel(int celda, int pestana, int tile, int* mapa);
