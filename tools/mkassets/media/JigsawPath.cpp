#include "JigsawPath.h"

#include <algorithm>
#include <cmath>

namespace mkassets {

namespace {

// One edge from the local origin along +x for `length`; the knob stands out to local -y.
void edge_path(cairo_t* cr, double length, double size, int tab)
{
    if (tab != 0) {
        const double neck = 0.07 * size, rise = 0.05 * size, centre = 0.17 * size;
        const double mid = length / 2;
        const double radius = std::hypot(neck, centre - rise);
        const double side = std::atan2(centre - rise, neck);  // angle of the neck point from the centre
        cairo_line_to(cr, mid - neck, 0);
        cairo_line_to(cr, mid - neck, -tab * rise);
        if (tab > 0)
            cairo_arc(cr, mid, -centre, radius, M_PI - side, 2 * M_PI + side);
        else
            cairo_arc_negative(cr, mid, centre, radius, M_PI + side, -side);
        cairo_line_to(cr, mid + neck, 0);
    }
    cairo_line_to(cr, length, 0);
}

}  // namespace

void jigsaw_piece_path(cairo_t* cr, double w, double h, const PieceEdges& edges)
{
    const double size = std::min(w, h);
    const double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const double lengths[4] = {w, h, w, h};
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_move_to(cr, 0, 0);
    for (int i = 0; i < 4; ++i) {
        cairo_set_matrix(cr, &saved);
        cairo_translate(cr, corners[i][0], corners[i][1]);
        cairo_rotate(cr, i * M_PI / 2);
        edge_path(cr, lengths[i], size, edges[i]);
    }
    cairo_close_path(cr);
    cairo_set_matrix(cr, &saved);
}

PieceEdges jigsaw_edges(int col, int row, int cols, int rows, unsigned seed)
{
    // Knob direction of an inner edge, a hash of its position so both pieces agree.
    auto sign = [seed](int a, int b, int kind) {
        unsigned h = seed ^ (static_cast<unsigned>(a) * 73856093u) ^ (static_cast<unsigned>(b) * 19349663u)
                     ^ (static_cast<unsigned>(kind) * 83492791u);
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return (h & 1) ? 1 : -1;
    };
    PieceEdges e {};
    e[0] = row == 0 ? 0 : -sign(col, row - 1, 1);        // top: the bottom edge of the piece above
    e[1] = col == cols - 1 ? 0 : sign(col, row, 0);       // right
    e[2] = row == rows - 1 ? 0 : sign(col, row, 1);       // bottom
    e[3] = col == 0 ? 0 : -sign(col - 1, row, 0);         // left: the right edge of the piece before
    return e;
}

}  // namespace mkassets
