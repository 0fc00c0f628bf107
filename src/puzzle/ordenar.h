#pragma once
// Two helps for large puzzles: the edge pieces lying loose on the table go into a box in one move,
// and the loose pieces of the table are spread out so that each can be seen. Both lay pieces out in
// rows over the free part of a view: tiles side by side where there is room for them all, else as
// close as needed, evenly. Pieces joined into groups stay where they are and are kept clear of.

#include <vector>

#include "win32/types.h"

// Top-left corners for `cuenta` tiles of size `tile` in a view of size `tam`, row by row, each tile
// inside the view (when a tile is larger than the view it is centred on it) and clear of the tiles
// whose corners are `fijas`. Tiles never overlap one another where the free part has room for them
// all at that spacing; otherwise the spacing shrinks evenly in both directions until they fit. When
// the fixed tiles leave no place at all, or a tile is larger than the view, they are ignored.
std::vector<POINT> RepartirLugares(POINT tam, POINT tile, const std::vector<POINT>& fijas, std::size_t cuenta);

// Whether piece i lies on the border of the picture.
bool EsBorde(DWORD i);

// Moves every loose edge piece of the table into box `caja` (0..5), laid out over the box's free
// part; a step of the history. False when there is nothing to move.
bool RecogerBordes(int caja);
// Lays the table's loose pieces out; a step of the history. False when there is nothing to spread.
bool EsparcirPiezas();
