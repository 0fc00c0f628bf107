// The three piece shapes: the dies themselves (5000-5002), the shape samples of the new-game window
// (106, a few pieces of each die pulled apart) and the shape buttons (184-186), all drawn from the
// dies' labels so that what the player picks is what the cut gives.

#include <cmath>

#include "ArchiveLayout.h"
#include "Controls.h"
#include "InterfaceArt.h"
#include "Materials.h"
#include "ShapeArt.h"
#include "dies/Dies.h"

namespace mkassets::ui {

using namespace colours;

namespace {

constexpr int CELL = 200, BORDER = 66;
constexpr int SPREAD = 14;  // how far the sample pulls the four pieces apart, in die pixels

const std::vector<std::uint8_t>& die(int shape) {
  static const std::vector<std::uint8_t> dies[3] = {make_die(0), make_die(1), make_die(2)};
  return dies[shape];
}

int label_at(int shape, int x, int y) {
  if (x < 0 || y < 0 || x >= DIE_SIZE || y >= DIE_SIZE) return 0;
  return die(shape)[static_cast<std::size_t>(y) * DIE_SIZE + x];
}

// The sample picture the pieces are cut from: a sunny hillside.
Colour landscape(double x, double y) {
  const double hill = 300 + 40 * std::sin(x / 60.0) + 20 * std::sin(x / 23.0 + 1);
  if (y > hill) return mix(rgb(88, 160, 64), rgb(40, 100, 40), std::min(1.0, (y - hill) / 200));
  if (std::hypot(x - 370, y - 150) < 55) return rgb(250, 214, 90);
  return mix(rgb(200, 228, 248), rgb(92, 154, 214), std::max(0.0, 1 - y / 300));
}

// The pieces of the four cells, each moved out from the die's centre, at die resolution.
void sample_pieces(const Canvas& c, int shape) {
  const int span = DIE_SIZE + 2 * SPREAD;
  c.shade(0, 0, span, span, [shape](int px, int py) -> Colour {
    for (int cell = 0; cell < 4; ++cell) {
      const int dx = (cell % 2 ? 1 : -1) * SPREAD, dy = (cell / 2 ? 1 : -1) * SPREAD;
      const int x = px - SPREAD - dx, y = py - SPREAD - dy;
      const int l = label_at(shape, x, y);
      if (l != cell + 1) continue;
      // A cut line about one pixel wide once the sample is scaled down.
      constexpr int CUT = 4;
      const bool edge = label_at(shape, x - CUT, y) != l || label_at(shape, x + CUT, y) != l ||
                        label_at(shape, x, y - CUT) != l || label_at(shape, x, y + CUT) != l;
      return edge ? darker(landscape(x, y), 0.6) : landscape(x, y);
    }
    return {0, 0, 0, 0};
  });
}

// Cell 1's piece as a mask, for the shape buttons.
cairo_surface_t* piece_mask(int shape) {
  const int span = CELL + 2 * BORDER;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, span, span);
  unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < span; ++y)
    for (int x = 0; x < span; ++x) data[y * stride + x] = label_at(shape, x, y) == 1 ? 255 : 0;
  cairo_surface_mark_dirty(mask);
  return mask;
}

void shape_samples(const Canvas& c) {
  const int fw = c.width(), fh = c.height() / 6;
  const int span = DIE_SIZE + 2 * SPREAD;
  for (int f = 0; f < 6; ++f) {
    // Frames 3 to 5 are never shown; they repeat 0 to 2 so the strip divides into six.
    const int shape = f % 3;
    const int top = f * fh;
    c.shade(0, top, fw, fh, [](int x, int y) { return parchment(x, y); });
    bevel(c, 0, top, fw, fh, 2, BRASS_DARK, BRASS_LIGHT);
    Canvas pieces(span, span);
    pieces.fill({0, 0, 0, 0});
    sample_pieces(pieces, shape);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    const double s = (fh - 12.0) / span;
    cairo_translate(cr, (fw - span * s) / 2, top + 6);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, pieces.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  }
}

void shape_button(const Canvas& c, int shape) {
  cairo_surface_t* mask = piece_mask(shape);
  check_strip(c, c.width(), c.height() / 4, [mask](const Canvas& cv, double x, double y, double w, double h, Colour ink) {
    cairo_t* cr = cv.cr();
    const double span = CELL + 2 * BORDER;
    const double s = std::min(w, h) * 0.92 / span;
    cairo_save(cr);
    cairo_translate(cr, x + (w - span * s) / 2, y + (h - span * s) / 2);
    cairo_scale(cr, s, s);
    cv.set_source(ink);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
  });
  cairo_surface_destroy(mask);
}

}  // namespace

const PaletteTable& die_palette() {
  static const PaletteTable palette = [] {
    PaletteTable p{};
    // Labels 1-4 are the cells, 5-12 the border strips: distinct hues so an editor shows the die.
    const Rgb labels[] = {{230, 70, 60},  {60, 170, 80},  {60, 110, 220}, {240, 190, 40}, {170, 90, 200}, {60, 200, 200},
                          {240, 130, 40}, {140, 200, 60}, {200, 60, 140}, {90, 90, 160},  {160, 120, 80}, {120, 120, 120}};
    for (int i = 0; i < 256; ++i) p[i] = {static_cast<std::uint8_t>(i / 2), static_cast<std::uint8_t>(i / 2),
                                          static_cast<std::uint8_t>(i / 2)};
    for (int i = 0; i < 12; ++i) p[i + 1] = labels[i];
    return p;
  }();
  return palette;
}

bool draw_shape_record(std::uint32_t id, IndexedImage* out) {
  const ArchiveEntry* e = find_entry(id);
  if (!e) return false;
  if (id >= 5000 && id <= 5002) {
    *out = IndexedImage{DIE_SIZE, DIE_SIZE, die(static_cast<int>(id - 5000))};
    return true;
  }
  Canvas c(e->width, e->height);
  if (id == 106) {
    shape_samples(c);
  } else if (id >= 184 && id <= 186) {
    shape_button(c, static_cast<int>(id - 184));
  } else {
    return false;
  }
  *out = c.indexed(Dither::Full);
  return true;
}

}  // namespace mkassets::ui
