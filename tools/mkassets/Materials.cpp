/*
 * Computes wood, parchment and damask colours per pixel from coordinates and seeds, and fills or
 * edges rectangles with them. The paint functions hand the colour functions to the canvas shader,
 * and parchment_window layers wood, bevels and parchment. Drawing order matters there, because
 * each layer covers part of the one before.
 */
#include "Materials.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Noise.h"

namespace mkassets::ui {

Colour wood(double across, double along, const WoodTone& tone, unsigned seed) {
  // Rings: a sine whose phase wanders, so the lines are irregular but never break.
  const double wander = periodic_noise_1d(across, 256, 9, seed) * 9 + periodic_noise_1d(along, 512, 5, seed + 7) * 3;
  // The sine repeats about every 11.4 pixels across the grain, and wander shifts it by up to 12.
  const double rings = 0.5 + 0.5 * std::sin((across + wander) * 0.55);
  const double fine = hash01(static_cast<int>(std::floor(across)), 0, seed + 3);
  const double streak = periodic_noise_1d(across, 256, 40, seed + 11);
  // The weights sum to 1, so t runs from 0.25 to 1 and the pure dark tone is never reached.
  const double t = 0.25 + 0.38 * rings * rings + 0.22 * streak + 0.15 * fine;
  return mix(tone.dark, tone.light, std::clamp(t, 0.0, 1.0));
}

Colour parchment(int x, int y) {
  const double n = periodic_fbm(x, y, 512, 32, 3, 41);
  // Dividing x by 3 gives neighbouring pixels in a row the same hash, which makes short horizontal
  // fibres.
  const double fibre = hash01(x, y, 43) * 0.5 + hash01(x / 3, y, 44) * 0.5;
  return mix(colours::PARCHMENT_SHADE, colours::PARCHMENT, 0.55 + 0.35 * n + 0.1 * fibre);
}

Colour damask(int x, int y) {
  constexpr int S = DAMASK_TILE;
  // The second modulo brings negatives into the tile: -1 becomes 79.
  x = ((x % S) + S) % S;
  y = ((y % S) + S) % S;
  // dx and dy measure the distance to the nearest tile edge, so x = 70 gives 10; cx and cy measure
  // it from the tile's centre.
  const int dx = std::abs((x + S / 2) % S - S / 2), dy = std::abs((y + S / 2) % S - S / 2);
  const int cx = std::abs(x - S / 2), cy = std::abs(y - S / 2);
  double motif = 0;
  // The lines cross the tile edges at their midpoints, so neighbouring tiles join up.
  if (std::abs(dx + dy - S / 2) < 2) motif = 0.6;  // diamond lattice
  if (cx + cy < 9 || std::hypot(cx - 7, cy) < 4 || std::hypot(cx, cy - 7) < 4) motif = 1;  // flower
  // The noise period equals the tile size; any other value could show a seam.
  const double n = periodic_fbm(x, y, S, 4, 3, 141);
  const double thread = ((x + y) % 2) * 0.03;
  return lighter(mix(rgb(140, 130, 92), rgb(164, 154, 112), n), 0.16 * motif + thread);
}

void paint_wood(const Canvas& c, int x, int y, int w, int h, const WoodTone& tone, bool horizontal, unsigned seed,
                bool uniform_along) {
  c.shade(x, y, w, h, [&](int px, int py) {
    const double across = horizontal ? py : px;
    // A constant along makes every column identical for horizontal grain, or every row for
    // vertical.
    const double along = uniform_along ? 0 : (horizontal ? px : py);
    return wood(across, along, tone, seed);
  });
}

void paint_parchment(const Canvas& c, int x, int y, int w, int h) {
  c.shade(x, y, w, h, [](int px, int py) { return parchment(px, py); });
}

void bevel(const Canvas& c, double x, double y, double w, double h, double width, Colour light, Colour dark) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  // Top and left in the light colour, bottom and right in the dark one, mitred at the corners.
  c.set_source(light);
  // Both polygons share the diagonals at the top right and bottom left corners, so the colours
  // meet without overlapping.
  polygon(cr, {{x, y + h}, {x, y}, {x + w, y}, {x + w - width, y + width}, {x + width, y + width},
               {x + width, y + h - width}});
  cairo_fill(cr);
  c.set_source(dark);
  polygon(cr, {{x + w, y}, {x + w, y + h}, {x, y + h}, {x + width, y + h - width}, {x + w - width, y + h - width},
               {x + w - width, y + width}});
  cairo_fill(cr);
  cairo_restore(cr);
}

// The moulding is three pixels thick, growing down or right from (x, y), so a bar's far edge needs
// it placed at size - 3.
void brass_line(const Canvas& c, double x, double y, double length, bool horizontal) {
  cairo_t* cr = c.cr();
  const double w = horizontal ? length : 1, h = horizontal ? 1 : length;
  const double dx = horizontal ? 0 : 1, dy = horizontal ? 1 : 0;
  c.set_source(colours::BRASS_DARK);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  c.set_source(colours::BRASS_LIGHT);
  cairo_rectangle(cr, x + dx, y + dy, w, h);
  cairo_fill(cr);
  c.set_source(colours::BRASS);
  cairo_rectangle(cr, x + 2 * dx, y + 2 * dy, w, h);
  cairo_fill(cr);
}

void parchment_window(const Canvas& c, int x, int y, int w, int h, int border) {
  paint_wood(c, x, y, w, h, WALNUT_WOOD, true, 5);
  bevel(c, x, y, w, h, 2, lighter(colours::WALNUT, 0.35), colours::WALNUT_DARK);
  paint_parchment(c, x + border, y + border, w - 2 * border, h - 2 * border);
  // Dark comes first here, so this edge looks sunken. It lies in the two pixels outside the
  // parchment, and a border of at least 4 keeps it clear of the outer bevel.
  bevel(c, x + border - 2, y + border - 2, w - 2 * border + 4, h - 2 * border + 4, 2, colours::BRASS_DARK,
        colours::BRASS_LIGHT);
}

}  // namespace mkassets::ui
