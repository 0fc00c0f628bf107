#pragma once
// Repetitive natural detail drawn procedurally over a rendered picture: grass blades along the
// ground and clusters of leaves. It breaks up the flat areas so that every puzzle piece carries
// something to recognise.

#include "IndexedBitmap.h"

#include <cairo.h>

#include <cstdint>

namespace mkassets {

struct GrassBand {
    double top, bottom;          // the blades stand on rows top..bottom
    double min_height, max_height;
    PaletteColour dark, light;
    int count;
};

struct LeafCluster {
    double x, y, w, h;           // the leaves fill this rectangle (elliptically)
    double size;
    PaletteColour dark, light;
    int count;
};

void draw_grass(cairo_t* cr, double width, const GrassBand& band, uint64_t seed);
void draw_leaves(cairo_t* cr, const LeafCluster& cluster, uint64_t seed);

}  // namespace mkassets
