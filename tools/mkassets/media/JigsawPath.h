#pragma once
// The outline of one jigsaw piece, for the clips and the help illustrations: a w x h cell whose four
// edges (top, right, bottom, left) are flat (0), carry a knob (+1) or a socket (-1).

#include <cairo.h>

#include <array>

namespace mkassets {

using PieceEdges = std::array<int, 4>;

// Adds the closed outline to the current path, the cell's top-left corner at the current origin.
void jigsaw_piece_path(cairo_t* cr, double w, double h, const PieceEdges& edges);

// Edges of piece (col, row) in a cols x rows puzzle, knobs chosen by a fixed seed so that
// neighbours fit: a knob on one side of an inner edge is a socket on the other.
PieceEdges jigsaw_edges(int col, int row, int cols, int rows, unsigned seed);

}  // namespace mkassets
