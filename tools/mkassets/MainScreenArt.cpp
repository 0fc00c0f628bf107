// The furniture of the main screen: the title strip, the tool and options bars with their panels
// and labels, the box buttons and the boxes' title band, and every ten-frame animated button (they
// share one design wherever they are placed).

#include <cmath>
#include <map>

#include "ArchiveLayout.h"
#include "Controls.h"
#include "Icons.h"
#include "InterfaceArt.h"
#include "Materials.h"

namespace mkassets::ui {

using namespace colours;

namespace {

// Title strip, 78 rows: light maple where the clock's black digits go, a brass line and a walnut
// moulding along the table's edge. Columns are identical, so it tiles from any x.
void title_strip(const Canvas& c, int w) {
  paint_wood(c, 0, 0, w, 66, MAPLE_WOOD, true, 31, true);
  c.set_source({1, 1, 1, 0.35});
  cairo_rectangle(c.cr(), 0, 0, w, 1);
  cairo_fill(c.cr());
  brass_line(c, 0, 66, w, true);
  paint_wood(c, 0, 69, w, 9, WALNUT_WOOD, true, 32, true);
  c.set_source(WALNUT_DARK);
  cairo_rectangle(c.cr(), 0, 77, w, 1);
  cairo_fill(c.cr());
}

// A bar or panel of walnut, with its brass edge on the side that faces the table.
enum class Edge { Right, Top, Bottom };

void walnut_bar(const Canvas& c, int w, int h, Edge edge, unsigned seed) {
  const bool horizontal = edge != Edge::Right;
  paint_wood(c, 0, 0, w, h, WALNUT_WOOD, horizontal, seed, true);
  switch (edge) {
    case Edge::Right:
      brass_line(c, w - 3, 0, h, false);
      c.set_source({1, 1, 1, 0.18});
      cairo_rectangle(c.cr(), 0, 0, 1, h);
      cairo_fill(c.cr());
      break;
    case Edge::Top:
      brass_line(c, 0, 0, w, true);
      break;
    case Edge::Bottom:
      brass_line(c, 0, h - 3, w, true);
      break;
  }
}

// An engraved maple label set into a bar; vertical labels read from bottom to top.
void bar_label(const Canvas& c, const std::string& text, bool vertical) {
  const int w = c.width(), h = c.height();
  cairo_t* cr = c.cr();
  const double px = vertical ? 3 : 4, py = vertical ? 4 : 5;
  const double pw = vertical ? w - 8 : w - 8, ph = vertical ? h - 8 : h - 9;
  c.set_source(WALNUT_DARK);
  c.rounded_rect(px - 1, py - 1, pw + 2, ph + 2, 4);
  cairo_fill(cr);
  cairo_pattern_t* p = vertical ? cairo_pattern_create_linear(px, 0, px + pw, 0) : cairo_pattern_create_linear(0, py, 0, py + ph);
  cairo_pattern_add_color_stop_rgb(p, 0, MAPLE_LIGHT.r, MAPLE_LIGHT.g, MAPLE_LIGHT.b);
  cairo_pattern_add_color_stop_rgb(p, 1, MAPLE.r, MAPLE.g, MAPLE.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  c.rounded_rect(px, py, pw, ph, 3);
  cairo_fill(cr);
  const TextStyle style{13, true, Align::Centre, INK, true};
  if (vertical) {
    cairo_save(cr);
    cairo_translate(cr, px, py + ph);
    cairo_rotate(cr, -M_PI / 2);
    c.text(text, 4, 0, ph - 8, pw, style);
    cairo_restore(cr);
  } else {
    c.text(text, px + 4, py, pw - 8, ph, style);
  }
}

// Box buttons: an empty box is maple with an open tray; one holding pieces is enamel with a piece.
void box_button(const Canvas& c, int box, bool full) {
  const std::string digit(1, static_cast<char>('1' + box));
  push_strip(c, c.width(), c.height() / 3, full ? Finish::Enamel : Finish::Maple,
             [digit, full](const Canvas& cv, double x, double y, double w, double h, Colour ink) {
               cv.text(digit, x, y + 2, w, h * 0.5, {15, true, Align::Centre, ink});
               draw_icon(cv, full ? Icon::Piece : Icon::Box, x + w / 2, y + h * 0.72, w * 0.78, ink);
             });
}

const std::map<std::uint32_t, Icon>& animated_icons() {
  static const std::map<std::uint32_t, Icon> icons = {
    {127, Icon::Flag},  {117, Icon::Bulb},  {124, Icon::Note},  {113, Icon::Trophy},
    {115, Icon::Question}, {126, Icon::Eye}, {128, Icon::Exit}, {158, Icon::Trash},
    {132, Icon::Tiles}, {300, Icon::Folder}, {301, Icon::Disk}, {199, Icon::Fit}, {198, Icon::NaturalSize}, {260, Icon::Printer},
    {400, Icon::Speech}, {440, Icon::PictureAdd}, {450, Icon::Undo}, {451, Icon::Redo}, {452, Icon::Edges},
    {453, Icon::Spread},
    {330, Icon::ArrowUp}, {331, Icon::ArrowDown},
  };
  return icons;
}

}  // namespace

bool draw_bar_record(std::uint32_t id, const ArtContext& context, IndexedImage* out) {
  const ArchiveEntry* e = find_entry(id);
  if (!e) return false;
  Canvas c(e->width, e->height);
  Dither dither = Dither::Full;
  const std::string& label = text_of(context.labels, id);
  if (const auto it = animated_icons().find(id); it != animated_icons().end()) {
    animated_strip(c, frame_width(*e), e->height, icon_content(it->second, 1.0));
  } else if (id == 122) {
    title_strip(c, e->width);
    dither = Dither::Rows;
  } else if (id == 104 || id == 120) {
    walnut_bar(c, e->width, e->height, Edge::Right, id);
    dither = Dither::Columns;
  } else if (id == 105 || id == 123) {
    walnut_bar(c, e->width, e->height, Edge::Top, id);
    dither = Dither::Rows;
  } else if (id >= 2110 && id <= 2115) {
    walnut_bar(c, e->width, e->height, Edge::Right, 104);
    bar_label(c, label, true);
  } else if (id >= 2120 && id <= 2125) {
    walnut_bar(c, e->width, e->height, Edge::Top, 105);
    bar_label(c, label, false);
  } else if (id == 227) {
    paint_wood(c, 0, 0, e->width, e->height, MAPLE_WOOD, true, 33, true);
    c.set_source({1, 1, 1, 0.4});
    cairo_rectangle(c.cr(), 0, 0, e->width, 1);
    cairo_fill(c.cr());
    brass_line(c, 0, e->height - 3, e->width, true);
    dither = Dither::Rows;
  } else if (id >= 200 && id <= 205) {
    box_button(c, static_cast<int>(id - 200), false);
  } else if (id >= 600 && id <= 605) {
    box_button(c, static_cast<int>(id - 600), true);
  } else if (id == 244) {
    push_strip(c, e->width, frame_height(*e), Finish::Enamel, icon_content(Icon::Info, 0.8));
  } else if (id == 340) {
    push_strip(c, e->width, frame_height(*e), Finish::Enamel, icon_content(Icon::Film, 0.8));
  } else if (id >= 2060 && id <= 2065) {
    push_strip(c, e->width, frame_height(*e), Finish::Enamel, text_content(label, 24, Icon::Pieces));
  } else if (id == 129) {
    push_strip(c, e->width, frame_height(*e), Finish::Maple,
               [](const Canvas& cv, double x, double y, double w, double h, Colour ink) {
                 draw_icon(cv, Icon::Pieces, x + w / 2 - h * 0.45, y + h / 2, h * 0.8, ink);
                 draw_icon(cv, Icon::Info, x + w / 2 + h * 0.45, y + h / 2, h * 0.62, ink);
               });
  } else if (id == 119) {
    push_strip(c, e->width, frame_height(*e), Finish::Enamel, icon_content(Icon::Minus, 0.6));
  } else if (id == 112 || id == 225) {
    push_strip(c, e->width, frame_height(*e), Finish::Enamel, icon_content(Icon::Cross, 0.55));
  } else if (id == 228) {
    push_strip(c, e->width, frame_height(*e), Finish::Enamel, icon_content(Icon::Pencil, 0.7));
  } else {
    return false;
  }
  *out = c.indexed(dither);
  return true;
}

}  // namespace mkassets::ui
