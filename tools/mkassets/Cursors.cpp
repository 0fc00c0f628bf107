#include "Cursors.h"

#include <cmath>

#include "Canvas.h"
#include "Materials.h"

namespace mkassets::ui {

namespace {

// A hand seen from the back: palm, four fingers (`open`: stretched, else curled) and the thumb.
void hand_path(cairo_t* cr, const Canvas& c, bool open) {
  const double finger_top = open ? 3 : 11;
  for (int k = 0; k < 4; ++k) {
    const double x = 9 + k * 4.2;
    const double top = finger_top + (k == 0 || k == 3 ? 2.5 : 0);
    c.rounded_rect(x, top, 4.2, 18 - top + 6, 2.1);
  }
  c.rounded_rect(8.5, 14, 17, 13, 5);
  cairo_save(cr);
  cairo_translate(cr, 8, 19);
  cairo_rotate(cr, open ? -0.75 : -0.35);
  c.rounded_rect(-9, -2.2, 11, 4.4, 2.2);
  cairo_restore(cr);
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
  hand_path(c.cr(), c, open);
  outline_and_fill(c.cr(), c, {1, 1, 1});
  if (!open) {  // knuckle lines of the closed hand
    c.set_source({0, 0, 0, 0.6});
    for (int k = 1; k < 4; ++k) cairo_rectangle(c.cr(), 9 + k * 4.2 - 0.5, 11.5, 1, 4);
    cairo_fill(c.cr());
  }
  return pixels_of(c);
}

std::vector<std::uint32_t> drop_into_box() {
  Canvas c(CURSOR_SIZE, CURSOR_SIZE);
  c.fill({0, 0, 0, 0});
  cairo_t* cr = c.cr();
  // An open box with a teal arrow going into it; the hot spot is the arrow's tip.
  cairo_move_to(cr, 4, 14);
  cairo_line_to(cr, 4, 29);
  cairo_line_to(cr, 28, 29);
  cairo_line_to(cr, 28, 14);
  cairo_line_to(cr, 22, 14);
  cairo_line_to(cr, 16, 20);
  cairo_line_to(cr, 10, 14);
  cairo_close_path(cr);
  outline_and_fill(cr, c, colours::MAPLE);
  cairo_move_to(cr, 12, 2);
  cairo_line_to(cr, 20, 2);
  cairo_line_to(cr, 20, 10);
  cairo_line_to(cr, 25, 10);
  cairo_line_to(cr, 16, 20);
  cairo_line_to(cr, 7, 10);
  cairo_line_to(cr, 12, 10);
  cairo_close_path(cr);
  outline_and_fill(cr, c, colours::TEAL_LIGHT);
  return pixels_of(c);
}

}  // namespace

std::vector<CursorImage> make_cursors() {
  return {{240, 16, 16, hand(true)}, {241, 16, 16, hand(false)}, {245, 16, 20, drop_into_box()}};
}

}  // namespace mkassets::ui
