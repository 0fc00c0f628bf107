/*
 * Paints the tile afresh for each icon size and writes it into that size's folder, so small icons
 * are drawn at their own resolution, not scaled down from a large one. The measures in draw_tile
 * follow from the canvas width alone, which takes the canvas to be square. The first failure stops
 * the run with a message and leaves the icons already written in place.
 */
#include "DesktopIcon.h"

#include <filesystem>

#include "Canvas.h"
#include "Icons.h"
#include "Materials.h"

namespace mkassets::ui {

namespace {

using namespace colours;

constexpr int SIZES[] = {16, 24, 32, 48, 64, 128, 256};

void draw_tile(const Canvas& c) {
  const double s = c.width();
  // At 64 pixels the rim is 4 and the enamel covers 56 x 56; at 16 the rim is a single pixel.
  const double rim = s / 16;
  cairo_t* cr = c.cr();
  c.rounded_rect(0.5, 0.5, s - 1, s - 1, s * 0.2);
  cairo_pattern_t* brass = cairo_pattern_create_linear(0, 0, s, s);
  cairo_pattern_add_color_stop_rgb(brass, 0, BRASS_LIGHT.r, BRASS_LIGHT.g, BRASS_LIGHT.b);
  cairo_pattern_add_color_stop_rgb(brass, 1, BRASS_DARK.r, BRASS_DARK.g, BRASS_DARK.b);
  cairo_set_source(cr, brass);
  cairo_fill(cr);
  cairo_pattern_destroy(brass);
  c.rounded_rect(rim, rim, s - 2 * rim, s - 2 * rim, s * 0.16);
  cairo_pattern_t* enamel = cairo_pattern_create_radial(s * 0.35, s * 0.3, s * 0.05, s * 0.5, s * 0.5, s * 0.7);
  cairo_pattern_add_color_stop_rgb(enamel, 0, TEAL_LIGHT.r, TEAL_LIGHT.g, TEAL_LIGHT.b);
  cairo_pattern_add_color_stop_rgb(enamel, 1, TEAL_DARK.r, TEAL_DARK.g, TEAL_DARK.b);
  cairo_set_source(cr, enamel);
  cairo_fill(cr);
  cairo_pattern_destroy(enamel);
  // The piece, with a soft shadow below it so that it lifts off the enamel.
  const double piece = s * 0.72;
  draw_icon(c, Icon::Piece, s / 2 + s * 0.03, s / 2 + s * 0.04, piece, {0, 0, 0, 0.35});
  draw_icon(c, Icon::Piece, s / 2, s / 2, piece, MAPLE_LIGHT);
}

}  // namespace

bool write_desktop_icons(const std::string& dir, const std::string& name, std::string* error) {
  for (int size : SIZES) {
    const std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    // With an error_code the call reports failure without throwing, and a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      *error = "cannot create " + folder + ": " + ec.message();
      return false;
    }
    Canvas canvas(size, size);
    draw_tile(canvas);
    if (!canvas.write_png(folder + "/" + name + ".png")) {
      *error = "cannot write the icon " + folder + "/" + name + ".png";
      return false;
    }
  }
  return true;
}

}  // namespace mkassets::ui
