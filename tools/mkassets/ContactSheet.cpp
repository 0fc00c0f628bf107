/*
 * Gathers pictures from three sources into a list of tiles, lays them out in rows and paints them
 * with their labels onto one PNG. Layout runs before drawing because the sheet's height is known
 * only when the last row is placed. A record that cannot be decoded fails the whole sheet with a
 * message, while a missing picture or clip is just left out.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Canvas.h"
#include "ClipFrame.h"
#include "Dib.h"

namespace mkassets::ui {

namespace {

constexpr int SHEET_WIDTH = 1800;
constexpr int MARGIN = 12;
constexpr int LABEL = 18;
constexpr int MAX_SIDE = 640;  // larger pictures are shown halved (or less)

struct Tile {
  std::string label;
  int w, h;          // source size
  double scale;
  std::vector<std::uint8_t> rgba;
  int x = 0, y = 0;  // place on the sheet
};

}  // namespace

bool write_contact_sheet(const std::string& path, const std::vector<rfpack::Record>& records,
                         const std::string& game_dir, std::string* error) {
  std::vector<Tile> tiles;
  for (const rfpack::Record& r : records) {
    Tile t{std::to_string(r.id), 0, 0, 1.0, {}};
    t.rgba = dib_to_rgba(r.dib, &t.w, &t.h);
    if (t.rgba.empty()) {
      *error = "record " + std::to_string(r.id) + " cannot be shown";
      return false;
    }
    tiles.push_back(std::move(t));
  }
  // The pictures and a frame of each clip, where the run folder has them already.
  for (int n = 1; n <= 15; ++n) {
    const std::string name = "Image/" + std::to_string(n) + ".bmp";
    std::ifstream in(game_dir + "/" + name, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Tile t{name, 0, 0, 0.5, {}};
    // Past the 14-byte file header a BMP has the same layout as a record; an absent file reads as
    // empty and yields no tile.
    if (file.size() > 14) t.rgba = dib_to_rgba(std::vector<std::uint8_t>(file.begin() + 14, file.end()), &t.w, &t.h);
    if (!t.rgba.empty()) tiles.push_back(std::move(t));
  }
  for (int n = 0; n <= 2; ++n) {
    const std::string name = "Video/" + std::to_string(n) + ".avi";
    Tile t{name, 0, 0, 0.5, {}};
    if (clip_frame(game_dir + "/" + name, &t.w, &t.h, &t.rgba)) tiles.push_back(std::move(t));
  }
  // A 1600 x 1200 picture starts at 0.5, still 800 wide, and goes to 0.25, so it shows at 400 x
  // 300.
  for (Tile& t : tiles)
    while (std::max(t.w, t.h) * t.scale > MAX_SIDE) t.scale /= 2;
  // Rows left to right, in the records' order.
  int x = MARGIN, y = MARGIN, row_height = 0;
  for (Tile& t : tiles) {
    const int w = static_cast<int>(t.w * t.scale), h = static_cast<int>(t.h * t.scale) + LABEL;
    if (x + w > SHEET_WIDTH - MARGIN && x > MARGIN) {
      x = MARGIN;
      y += row_height + MARGIN;
      row_height = 0;
    }
    t.x = x;
    t.y = y;
    // A narrow tile still takes 40 pixels, the width its label is given below.
    x += std::max(w, 40) + MARGIN;
    row_height = std::max(row_height, h);
  }
  Canvas sheet(SHEET_WIDTH, y + row_height + MARGIN);
  sheet.fill(rgb(96, 100, 104));
  cairo_t* cr = sheet.cr();
  for (const Tile& t : tiles) {
    Canvas picture(t.w, t.h);
    // Alpha is dropped here, so the tile is opaque.
    picture.shade(0, 0, t.w, t.h, [&](int px, int py) {
      const std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(py) * t.w + px) * 4];
      return rgb(p[0], p[1], p[2]);
    });
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    cairo_scale(cr, t.scale, t.scale);
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    sheet.text(t.label, t.x, t.y + t.h * t.scale + 1, std::max(t.w * t.scale, 40.0), LABEL - 2,
               {12, false, Align::Left, {1, 1, 1}});
  }
  if (!sheet.write_png(path)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace mkassets::ui
