/*
 * Scatters grass blades and leaves over a picture with cairo, placing, sizing and tinting each by
 * random draws from a generator seeded by the caller. Both functions mix their colours between a
 * dark and a light end, and both restore the caller's cairo state when done. The draws form one
 * sequence, so adding or reordering one changes the blades or leaves that follow.
 */
#include "Foliage.h"

#include "Rng.h"

#include <cmath>

namespace mkassets {

namespace {

void set_mix(cairo_t* cr, const PaletteColour& a, const PaletteColour& b, double t, double alpha)
{
    cairo_set_source_rgba(cr, (a.r + (b.r - a.r) * t) / 255.0, (a.g + (b.g - a.g) * t) / 255.0,
                          (a.b + (b.b - a.b) * t) / 255.0, alpha);
}

}  // namespace

void draw_grass(cairo_t* cr, double width, const GrassBand& band, uint64_t seed)
{
    Rng rng(seed);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < band.count; ++i) {
        // Later blades stand lower, so nearer grass covers farther grass.
        const double depth = static_cast<double>(i) / band.count;
        // The jitter is 5% of the band's height either way, so a root may fall just outside the
        // band: with rows 100 to 200, the first blade stands between 95 and 105.
        const double base_y = band.top + (band.bottom - band.top) * (depth + rng.uniform(-0.05, 0.05));
        const double x = rng.uniform(-10, width + 10);
        // Size grows with nearness: the height factor rises from 0.6 at the back to almost 1.0 at
        // the front.
        const double h = rng.uniform(band.min_height, band.max_height) * (0.6 + 0.4 * depth);
        const double lean = rng.uniform(-0.45, 0.45) * h;
        const double w = rng.uniform(1.2, 3.0) * (0.7 + 0.5 * depth);
        cairo_move_to(cr, x, base_y);
        cairo_curve_to(cr, x, base_y - h * 0.5, x + lean * 0.4, base_y - h * 0.8, x + lean, base_y - h);
        set_mix(cr, band.dark, band.light, rng.uniform(0, 1), 0.85);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void draw_leaves(cairo_t* cr, const LeafCluster& cluster, uint64_t seed)
{
    Rng rng(seed);
    cairo_save(cr);
    const double cx = cluster.x + cluster.w / 2, cy = cluster.y + cluster.h / 2;
    for (int i = 0; i < cluster.count; ++i) {
        // Uniform in the ellipse: radius by square root keeps the centre from crowding.
        const double angle = rng.uniform(0, 2 * M_PI);
        const double r = std::sqrt(rng.uniform(0, 1));
        const double x = cx + std::cos(angle) * r * cluster.w / 2;
        const double y = cy + std::sin(angle) * r * cluster.h / 2;
        const double s = cluster.size * rng.uniform(0.6, 1.3);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.uniform(0, 2 * M_PI));
        // A leaf lies along local x from -s to s, its two curves bulging to about 0.41 s on either
        // side.
        cairo_move_to(cr, -s, 0);
        cairo_curve_to(cr, -s * 0.4, -s * 0.55, s * 0.4, -s * 0.55, s, 0);
        cairo_curve_to(cr, s * 0.4, s * 0.55, -s * 0.4, s * 0.55, -s, 0);
        // Leaves lower in the cluster are in shade.
        const double shade = 0.35 + 0.65 * rng.uniform(0, 1) * (1.0 - 0.5 * (y - cluster.y) / cluster.h);
        // At the top of the cluster shade ranges from 0.35 to 1.0, at the bottom from 0.35 to
        // 0.675.
        set_mix(cr, cluster.dark, cluster.light, shade, 0.9);
        cairo_fill_preserve(cr);
        // Both ends are the dark colour, so the 0 has no effect; this is a half-transparent
        // outline on the path kept by the fill.
        set_mix(cr, cluster.dark, cluster.dark, 0, 0.5);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

}  // namespace mkassets
