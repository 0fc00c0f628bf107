#include "Cursors.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "Materials.h"

namespace mkassets::ui {

namespace {

// A hand seen from the back: four fingers (`open`: stretched, else curled), the palm and the thumb.
constexpr double FINGER_X = 9, FINGER_W = 4;
constexpr double OPEN_TOPS[4] = {6, 3, 4, 7};
constexpr double CLOSED_TOPS[4] = {12, 11, 11, 12.5};

void hand_path(const Canvas& c, bool open) {
  cairo_t* cr = c.cr();
  const double* tops = open ? OPEN_TOPS : CLOSED_TOPS;
  for (int k = 0; k < 4; ++k) c.rounded_rect(FINGER_X + k * FINGER_W, tops[k], FINGER_W, 20 - tops[k], 2);
  c.rounded_rect(FINGER_X, 15, 4 * FINGER_W, 13, 4);
  cairo_save(cr);
  cairo_translate(cr, FINGER_X + 1, 22);
  cairo_rotate(cr, open ? -2.3 : -2.8);
  c.rounded_rect(-2.5, -2.25, 10, 4.5, 2.25);
  cairo_restore(cr);
}

// The lines between the fingers, from the shorter finger's tip down to the palm.
void finger_gaps(const Canvas& c, bool open) {
  const double* tops = open ? OPEN_TOPS : CLOSED_TOPS;
  c.set_source({0, 0, 0, 0.8});
  for (int k = 1; k < 4; ++k) {
    const double top = std::max(tops[k - 1], tops[k]) + 1.5;
    cairo_rectangle(c.cr(), FINGER_X + k * FINGER_W - 1, top, 1, (open ? 16.5 : 15.5) - top);
  }
  cairo_fill(c.cr());
}

void outline_and_fill(cairo_t* cr, const Canvas& c, Colour fill) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_path_t* path = cairo_copy_path(cr);
  c.set_source({0, 0, 0});
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_append_path(cr, path);
  c.set_source(fill);
  cairo_fill(cr);
  cairo_path_destroy(path);
}

std::vector<std::uint32_t> pixels_of(const Canvas& c) {
  const std::vector<std::uint8_t> rgba = c.rgba();
  std::vector<std::uint32_t> out(CURSOR_SIZE * CURSOR_SIZE);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint8_t* p = &rgba[i * 4];
    // B G R A in memory: a little-endian word 0xAARRGGBB.
    out[i] = static_cast<std::uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
  }
  return out;
}

std::vector<std::uint32_t> hand(bool open) {
  Canvas c(CURSOR_SIZE, CURSOR_SIZE);
  c.fill({0, 0, 0, 0});
  hand_path(c, open);
  outline_and_fill(c.cr(), c, {1, 1, 1});
  finger_gaps(c, open);
  return pixels_of(c);
}

std::vector<std::uint32_t> drop_into_box() {
  Canvas c(CURSOR_SIZE, CURSOR_SIZE);
  c.fill({0, 0, 0, 0});
  cairo_t* cr = c.cr();
  // An open box with a teal arrow going into it; the hot spot is the arrow's tip.
  polygon(cr, {{4, 14}, {4, 29}, {28, 29}, {28, 14}, {22, 14}, {16, 20}, {10, 14}});
  outline_and_fill(cr, c, colours::MAPLE);
  polygon(cr, {{12, 2}, {20, 2}, {20, 10}, {25, 10}, {16, 20}, {7, 10}, {12, 10}});
  outline_and_fill(cr, c, colours::TEAL_LIGHT);
  return pixels_of(c);
}

}  // namespace

std::vector<CursorImage> make_cursors() {
  return {{240, 16, 16, hand(true)}, {241, 16, 16, hand(false)}, {245, 16, 20, drop_into_box()}};
}

}  // namespace mkassets::ui
