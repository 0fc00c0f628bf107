#pragma once
// Two helps for large puzzles: the edge pieces lying loose on the table go into a box in one move,
// and the loose pieces of the table are spread out so that each can be seen. Both lay pieces out in
// rows over the free part of a view: tiles side by side where there is room for them all, else bodies
// side by side with the tabs between them, and only where even that finds no room as close as needed,
// evenly. Pieces joined into groups stay where they are and are kept clear of.

#include <vector>

#include "win32/types.h"

// Top-left corners for `cuenta` tiles of size `tile` around bodies (cells) of size `celda` in a view
// of size `tam`, row by row, each body inside the view (a tab hangs over the edge only where that
// gives the room; a body larger than the view is centred on it) and each tile clear of the tiles whose
// corners are `fijas`. The pitch is the widest at which they all find a place: the tile (no overlap),
// else evenly down to the cell (tabs between the bodies), else below it keeping the cell's proportions
// (bodies overlap). When the fixed tiles leave no place at all, or a body is larger than the view,
// they are ignored.
std::vector<POINT> RepartirLugares(POINT tam, POINT tile, POINT celda, const std::vector<POINT>& fijas,
                                   std::size_t cuenta);

// Whether piece i lies on the border of the picture.
bool EsBorde(DWORD i);

// Moves every loose edge piece of the table into box `caja` (0..5), laid out over the box's free
// part; a step of the history. False when there is nothing to move.
bool RecogerBordes(int caja);
// Lays the table's loose pieces out; a step of the history. False when there is nothing to spread.
bool EsparcirPiezas();
