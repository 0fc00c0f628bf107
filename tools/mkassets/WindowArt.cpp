// The pop-up and full-screen windows: their backgrounds, the titles and indicators the program
// copies into those backgrounds, their buttons and spin controls, the tabs of the new-game window,
// the information windows and the printed sheet's banners.
//
// A title or indicator copied into a background is drawn over the background itself and cut out
// after quantising, so its pixels around the lettering are exactly the background's: no edge shows
// where the program pastes it.

#include <cmath>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>

#include "ArchiveLayout.h"
#include "Controls.h"
#include "Dib.h"
#include "Icons.h"
#include "InterfaceArt.h"
#include "Materials.h"

namespace mkassets::ui {

using namespace colours;

namespace {

void slot(const Canvas& c, double x, double top, double bottom) {
  cairo_t* cr = c.cr();
  // Tick marks every tenth of the knob's travel (value 0 at y 236, 99 at y 100).
  c.set_source(mix(INK, PARCHMENT, 0.35));
  // Steps of 13.6 cover the 136 rows of travel; the ticks for 0, 5 and 10 are 12 long, the others
  // 7.
  for (int k = 0; k <= 10; ++k) {
    const double y = 236 - k * 13.6;
    const double len = k % 5 == 0 ? 12 : 7;
    cairo_rectangle(cr, x - 14 - len, std::round(y), len, 1);
    cairo_rectangle(cr, x + 15, std::round(y), len, 1);
  }
  // The ticks are gathered as one path and must be filled here, before the source colour changes.
  cairo_fill(cr);
  c.set_source(WALNUT_DARK);
  c.rounded_rect(x - 5, top, 10, bottom - top, 4);
  cairo_fill(cr);
  c.set_source(rgb(30, 16, 8));
  c.rounded_rect(x - 3, top + 2, 6, bottom - top - 3, 3);
  cairo_fill(cr);
  c.set_source({1, 1, 1, 0.5});
  cairo_rectangle(cr, x - 4, bottom, 8, 1);
  cairo_fill(cr);
}

void film_holes(const Canvas& c, double y, double x0, double x1) {
  c.set_source(rgb(24, 14, 6));
  // Holes are 14 wide at a pitch of 24; the test leaves out one that would cross x1.
  for (double x = x0; x + 14 <= x1; x += 24) {
    c.rounded_rect(x, y, 14, 10, 3);
    cairo_fill(c.cr());
  }
}

// Scattered jigsaw pieces in the picture colours of the printed sheet and the information panel.
void piece_band(const Canvas& c, double x0, double y0, double w, double h, double size, unsigned seed) {
  const Colour tones[] = {TEAL, BRASS, rgb(182, 50, 40), rgb(56, 128, 52), rgb(50, 90, 170), rgb(230, 122, 30)};
  // The seed picks the first tone and also the phase of the wobble, so bands with different seeds
  // look different while a given band comes out the same on every run.
  int k = static_cast<int>(seed);
  // Pieces start a fifth of their size in and stop before one would pass the right edge: a band
  // 560 wide with size 64 holds 7, spaced 73.6 apart.
  for (double x = x0 + size * 0.2; x < x0 + w - size; x += size * 1.15) {
    // The sway is at most 0.4 of the free height, under the half that would reach the band's edge:
    // 14.4 of 18 for height 100 and size 64.
    const double wobble = std::sin(x * 0.013 + seed) * (h - size) * 0.4;
    const Colour tone = tones[k++ % 6];
    draw_icon(c, Icon::Piece, x + size / 2 + 2, y0 + h / 2 + wobble + 2, size, {0, 0, 0, 0.15});
    draw_icon(c, Icon::Piece, x + size / 2, y0 + h / 2 + wobble, size, tone);
  }
}

// A rule engraved into the parchment under a window's title, with a diamond at its middle.
void title_rule(const Canvas& c, double x0, double x1, double y) {
  cairo_t* cr = c.cr();
  // A whole-pixel middle keeps the two halves of the diamond alike; the diamond is filled last so
  // that it covers the rule.
  const double mid = std::round((x0 + x1) / 2);
  c.set_source(darker(PARCHMENT_SHADE, 0.3));
  cairo_rectangle(cr, x0, y, x1 - x0, 1);
  cairo_fill(cr);
  c.set_source({1, 1, 1, 0.7});
  cairo_rectangle(cr, x0, y + 1, x1 - x0, 1);
  cairo_fill(cr);
  c.set_source(BRASS);
  polygon(cr, {{mid - 6, y + 0.5}, {mid, y - 4.5}, {mid + 6, y + 0.5}, {mid, y + 5.5}});
  cairo_fill(cr);
}

// The backgrounds, at their full size.
void background(const Canvas& c, std::uint32_t id) {
  const int w = c.width(), h = c.height();
  cairo_t* cr = c.cr();
  // Titles, indicators and the plain patch of 401 are cut from fresh drawings of these same
  // backgrounds, so moving a frame, rule or slot here changes those pictures as well, and their
  // fixed places may need to move with it.
  switch (id) {
    case 224:
      // Tab column (seen only in the new-game window), then the panel that the saved-puzzle window
      // shows alone from column 100 on: each crop is a complete frame.
      paint_wood(c, 0, 0, 100, h, WALNUT_WOOD, false, 51);
      bevel(c, 0, 0, 100, h, 2, lighter(WALNUT, 0.35), WALNUT_DARK);
      parchment_window(c, 100, 0, w - 100, h, 6);
      title_rule(c, 114, w - 14, 54);
      break;
    case 148:
    case 133:
      parchment_window(c, 0, 0, w, h, 6);
      if (id == 148) title_rule(c, 14, w - 14, 55);
      if (id == 133) {
        title_rule(c, 14, w - 14, 76);
        bevel(c, 111, 105, 110, 110, 5, BRASS_DARK, BRASS_LIGHT);
      }
      break;
    case 214:
      parchment_window(c, 0, 0, w, h, 6);
      title_rule(c, 14, w - 14, 48);
      // The slots reach 6 above and 9 below the knob's travel of y 100 to 236.
      slot(c, 69, 94, 245);
      slot(c, 181, 94, 245);
      break;
    case 166:
      paint_wood(c, 0, 0, w, h, WALNUT_WOOD, true, 52);
      bevel(c, 0, 0, w, h, 3, lighter(WALNUT, 0.35), WALNUT_DARK);
      film_holes(c, 14, 20, w - 20);
      film_holes(c, 84, 20, w - 20);
      // The frame is 6 wide and starts 6 outside the black field, so its inner edge meets the
      // rectangle at (120, 110), 400 x 260.
      bevel(c, 114, 104, 412, 272, 6, BRASS_DARK, BRASS_LIGHT);
      c.set_source({0, 0, 0});
      cairo_rectangle(cr, 120, 110, 400, 260);
      cairo_fill(cr);
      break;
    case 265:
      // On screens larger than 800 x 600 the panel sits on the tiled cloth at any offset: a brass
      // border makes its edge a frame rather than a break in the pattern.
      c.shade(0, 0, w, h, damask);
      bevel(c, 0, 0, w, h, 2, BRASS_LIGHT, BRASS_DARK);
      bevel(c, 3, 3, w - 6, h - 6, 1, BRASS_DARK, BRASS_LIGHT);
      // A brass medallion heads the index; a parchment card below the picture buttons.
      c.set_source(BRASS_DARK);
      // Three discs, each covering the middle of the last, leave rings 3 and 6 wide around the
      // teal. They have to be filled from the largest to the smallest.
      cairo_arc(cr, w / 2.0, 45, 38, 0, 2 * M_PI);
      cairo_fill(cr);
      c.set_source(BRASS);
      cairo_arc(cr, w / 2.0, 45, 35, 0, 2 * M_PI);
      cairo_fill(cr);
      c.set_source(TEAL);
      cairo_arc(cr, w / 2.0, 45, 29, 0, 2 * M_PI);
      cairo_fill(cr);
      draw_icon(c, Icon::Info, w / 2.0, 45, 40, CREAM);
      parchment_window(c, 40, 322, 600, 262, 8);
      piece_band(c, 60, 340, 560, 100, 64, 3);
      piece_band(c, 60, 450, 560, 110, 64, 0);
      break;
    case 263:
    case 264:
      c.fill({1, 1, 1});
      if (id == 263) {
        piece_band(c, 20, 10, w - 40, 120, 96, 1);
        brass_line(c, 40, 200, w - 80, true);
        c.text("Velmora Puzzle", 40, 140, w - 80, 56, {44, true, Align::Centre, INK});
      } else {
        brass_line(c, 40, 24, w - 80, true);
        piece_band(c, 20, 60, w - 40, 150, 96, 4);
      }
      break;
    default:
      break;
  }
}

// The windows whose titles are drawn into a background: a window's titles take turns in one place.
enum class TitleOf { NewGame, File, Message, Music, Texture, Language };

struct Placement {
  std::uint32_t host;
  int x, y;
  TitleOf window;
};

// Titles drawn into a background at a fixed place.
const std::map<std::uint32_t, Placement>& title_places() {
  static const std::map<std::uint32_t, Placement> places = {
    {2000, {224, 125, 1, TitleOf::NewGame}}, {2010, {224, 125, 1, TitleOf::NewGame}},
    {2020, {224, 125, 1, TitleOf::NewGame}}, {2030, {224, 125, 1, TitleOf::NewGame}},
    {2040, {224, 125, 1, TitleOf::File}},    {2050, {224, 125, 1, TitleOf::File}},
    {2150, {148, 13, 7, TitleOf::Message}},  {2100, {214, 77, 0, TitleOf::Music}},
    {2130, {133, 17, 10, TitleOf::Texture}}, {402, {214, 55, 0, TitleOf::Language}},
  };
  return places;
}

// The rectangle must lie inside the source, since nothing here clips it. Indices are copied as
// they are, without a second quantising.
IndexedImage crop(const IndexedImage& from, int x, int y, int w, int h) {
  IndexedImage out{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h)};
  for (int r = 0; r < h; ++r)
    for (int col = 0; col < w; ++col) out.at(col, r) = from.at(x + col, y + r);
  return out;
}

// Draws the whole host, lets draw_over add to it in the host's coordinates, and quantises before
// cutting. The order matters: the dither depends on x & 3 and y & 3, so a title at (125, 1)
// quantised on a canvas of its own would start the pattern at (0, 0) instead of (1, 1) and show an
// edge. The host id must have an archive entry, as it is used directly.
IndexedImage host_canvas_crop(std::uint32_t host, int x, int y, int w, int h,
                              const std::function<void(const Canvas&)>& draw_over) {
  const ArchiveEntry* e = find_entry(host);
  Canvas c(e->width, e->height);
  background(c, host);
  draw_over(c);
  return crop(c.indexed(Dither::Full), x, y, w, h);
}

// The outer 2 pixels and the rounded corners stay unpainted, so the host's background remains
// there and the picture blends in when pasted. Both states share one outline and differ in colour.
void indicator(const Canvas& c, double x, double y, double w, double h, Icon icon, bool held) {
  cairo_t* cr = c.cr();
  c.set_source(held ? BRASS_LIGHT : BRASS_DARK);
  c.rounded_rect(x + 2, y + 2, w - 4, h - 4, 8);
  cairo_fill(cr);
  const Colour face = held ? TEAL_LIGHT : MAPLE_LIGHT;
  c.set_source(face);
  c.rounded_rect(x + 4, y + 4, w - 8, h - 8, 6);
  cairo_fill(cr);
  draw_icon(c, icon, x + w / 2, y + h / 2, h * 0.7, held ? CREAM : INK);
}

// The volume knob: figure above mask. The figure keeps index 0 for "transparent"; the mask is 255
// where the background shows and 0 under the figure.
IndexedImage knob(int w, int h) {
  Canvas c(w, h);
  c.fill({0, 0, 0, 0});
  cairo_t* cr = c.cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(p, 0, BRASS_LIGHT.r, BRASS_LIGHT.g, BRASS_LIGHT.b);
  cairo_pattern_add_color_stop_rgb(p, 1, BRASS_DARK.r, BRASS_DARK.g, BRASS_DARK.b);
  c.set_source(WALNUT_DARK);
  c.rounded_rect(0.5, 0.5, w - 1, h - 1, 5);
  cairo_fill(cr);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so this one can go before the fill.
  cairo_pattern_destroy(p);
  c.rounded_rect(1.5, 1.5, w - 3, h - 3, 4);
  cairo_fill(cr);
  c.set_source(WALNUT_DARK);
  for (int k = -1; k <= 1; ++k) cairo_rectangle(cr, w / 2.0 + k * 5 - 0.5, 4, 1, h - 8);
  cairo_fill(cr);
  // Alpha has to be read from the RGBA pixels, since a transparent pixel and a black one can both
  // end up as index 0.
  const std::vector<std::uint8_t> rgba = c.rgba();
  IndexedImage figure = c.indexed(Dither::None);
  IndexedImage out{w, 2 * h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * 2 * h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Partly covered edge pixels must become either figure or background, as the mask has no
      // values in between; alpha 128 is the dividing line.
      const bool solid = rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] >= 128;
      const std::uint8_t v = figure.at(x, y);
      // A solid pixel that came out black moves to index 1, the darkest grey, because 0 would make
      // a hole in the figure.
      out.at(x, y) = solid ? (v == 0 ? 1 : v) : 0;
      out.at(x, h + y) = solid ? 0 : 255;
    }
  return out;
}

// Draws a square of side c.width() at y, so a strip of these needs frames as high as the picture
// is wide.
void progress_box(const Canvas& c, double y, bool filled) {
  const int s = c.width();
  bevel(c, 0, y, s, s, 3, BRASS_DARK, BRASS_LIGHT);
  if (filled) {
    button_frame(c, 3, y + 3, s - 6, s - 6, Finish::Enamel, Look::Rest, icon_content(Icon::Check, 0.7));
  } else {
    c.set_source(PARCHMENT_SHADE);
    cairo_rectangle(c.cr(), 3, y + 3, s - 6, s - 6);
    cairo_fill(c.cr());
    bevel(c, 3, y + 3, s - 6, s - 6, 2, darker(PARCHMENT_SHADE, 0.25), lighter(PARCHMENT_SHADE, 0.4));
  }
}

// Every language's wording of the titles a window shows in turn, so that a title keeps its size from
// language to language and from tab to tab.
std::vector<std::string> titles_of(const ArtContext& context, TitleOf window) {
  std::vector<std::string> out;
  for (const auto& [base, place] : title_places())
    if (place.window == window)
      for (std::uint32_t k = 0; k < 6; ++k) out.push_back(text_of(context.labels, base + k));
  return out;
}

void honour_title(const Canvas& c, const ArtContext& context, const std::string& text) {
  const int w = c.width(), h = c.height();
  paint_wood(c, 0, 0, w, h, WALNUT_WOOD, true, 53);
  bevel(c, 0, 0, w, h, 3, lighter(WALNUT, 0.35), WALNUT_DARK);
  bevel(c, 8, 8, w - 16, h - 16, 3, BRASS_DARK, BRASS_LIGHT);
  paint_wood(c, 11, 11, w - 22, h - 22, MAPLE_WOOD, true, 54);
  draw_icon(c, Icon::Trophy, 44, h / 2.0, 50, BRASS_DARK);
  draw_icon(c, Icon::Trophy, w - 44, h / 2.0, 50, BRASS_DARK);
  std::vector<std::string> all;
  for (std::uint32_t k = 0; k < 6; ++k) all.push_back(text_of(context.labels, 2090 + k));
  c.text(text, 76, 11, w - 152, h - 22, c.fit_all(all, w - 152, {36, true, Align::Centre, INK, true}));
}

bool picture_button(const Canvas& c, const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int pw = 0, ph = 0;
  std::vector<std::uint8_t> rgba;
  // A BMP file puts a 14-byte header before the bitmap data that dib_to_rgba takes. A file that
  // cannot be opened reads as empty, fails this test and ends in the same error as one that yields
  // no pixels.
  if (file.size() > 14 && file[0] == 'B' && file[1] == 'M')
    rgba = dib_to_rgba(std::vector<std::uint8_t>(file.begin() + 14, file.end()), &pw, &ph);
  if (rgba.empty()) {
    *error = "cannot read the picture " + path + " for its information button";
    return false;
  }
  Canvas picture(pw, ph);
  picture.shade(0, 0, pw, ph, [&](int x, int y) {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * pw + x) * 4];
    // Drops the alpha byte, so the picture is drawn opaque.
    return rgb(p[0], p[1], p[2]);
  });
  const int fh = c.height() / 3;
  const Look looks[] = {Look::Rest, Look::Hover, Look::Pressed};
  // Frame i takes look i, from the top down: at rest, hovered, pressed. The callback paints the
  // picture into the face that button_frame hands it.
  for (int i = 0; i < 3; ++i)
    button_frame(c, 0, i * fh, c.width(), fh, Finish::Enamel, looks[i],
                 [&, i](const Canvas& cv, double x, double y, double w, double h, Colour ink) {
                   if (ink.a < 1) return;  // no shadow under a picture
                   cairo_t* cr = cv.cr();
                   cairo_save(cr);
                   // Filling the face can make the picture overhang on one axis, and the clip cuts
                   // that off. It is set before the scaling, in face coordinates.
                   cairo_rectangle(cr, x, y, w, h);
                   cairo_clip(cr);
                   // A 400 x 300 picture on a 60 x 40 face scales by 0.15, the larger of 0.15 and
                   // 0.133, to 60 x 45, and loses 2.5 at the top and at the bottom.
                   const double s = std::max(w / pw, h / ph);  // fill the face, centred
                   cairo_translate(cr, x + (w - pw * s) / 2, y + (h - ph * s) / 2);
                   cairo_scale(cr, s, s);
                   cairo_set_source_surface(cr, picture.surface(), 0, 0);
                   cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                   cairo_paint(cr);
                   cairo_restore(cr);
                   // Painted after the restore, so the rectangle is in face coordinates again: a
                   // faint pale tint for hover, a darker one for pressed.
                   if (i != 0) {
                     cv.set_source(i == 1 ? Colour{1, 1, 0.9, 0.1} : Colour{0, 0, 0, 0.25});
                     cairo_rectangle(cr, x, y, w, h);
                     cairo_fill(cr);
                   }
                 });
  return true;
}

}  // namespace

bool draw_window_record(std::uint32_t id, const ArtContext& context, IndexedImage* out, std::string* error) {
  const ArchiveEntry* e = find_entry(id);
  if (!e) return false;
  const std::uint32_t base = e->id;
  const std::string& label = text_of(context.labels, id);
  if (const auto it = title_places().find(base); it != title_places().end()) {
    const Placement p = it->second;
    *out = host_canvas_crop(p.host, p.x, p.y, e->width, e->height, [&](const Canvas& c) {
      const TextStyle style = c.fit_all(titles_of(context, p.window), e->width - 16, {26, true, Align::Centre, INK, true});
      c.text(label, p.x + 8, p.y + 2, e->width - 16, e->height - 4, style);
    });
    return true;
  }
  if (id == 503 || id == 505) {
    const int x = id == 503 ? 35 : 155, y = id == 503 ? 51 : 53;
    const Icon icon = id == 503 ? Icon::Speaker : Icon::Wave;
    const int fh = frame_height(*e);
    const IndexedImage rest = host_canvas_crop(214, x, y, e->width, fh, [&](const Canvas& c) { indicator(c, x, y, e->width, fh, icon, false); });
    const IndexedImage held = host_canvas_crop(214, x, y, e->width, fh, [&](const Canvas& c) { indicator(c, x, y, e->width, fh, icon, true); });
    *out = rest;
    out->height = e->height;
    out->pixels.insert(out->pixels.end(), held.pixels.begin(), held.pixels.end());
    return true;
  }
  if (id == 507) {
    *out = knob(e->width, frame_height(*e));
    return true;
  }
  if (id == 401) {
    // The music window's background without its slots: the parchment drawn again over them.
    const ArchiveEntry* host = find_entry(214);
    *out = host_canvas_crop(214, 14, 56, e->width, e->height,
                            [&](const Canvas& c) { parchment_window(c, 0, 0, host->width, host->height, 6); });
    return true;
  }
  Canvas c(e->width, e->height);
  const int fh = frame_height(*e);
  switch (base) {
    case 224: case 148: case 214: case 133: case 166: case 265: case 263: case 264:
      background(c, id);
      break;
    case 223: case 146: case 212: case 131:
      push_strip(c, e->width, fh, Finish::Enamel, icon_content(Icon::Check, 0.62));
      break;
    case 222: case 147: case 213:
      push_strip(c, e->width, fh, Finish::Enamel, icon_content(Icon::Cross, 0.5));
      break;
    case 163:
      push_strip(c, e->width, fh, Finish::Enamel, icon_content(Icon::Exit, 0.7));
      break;
    case 167:
      push_strip(c, e->width, fh, Finish::Enamel, icon_content(Icon::Replay, 0.7));
      break;
    case 165:
      push_strip(c, e->width, fh, Finish::Enamel, icon_content(Icon::Globe, 0.75));
      break;
    case 1000: case 1010: case 1020: case 1030:
      check_strip(c, e->width, fh, text_content(label, 16));
      break;
    case 136:
      check_strip(c, e->width, fh, icon_content(Icon::Piece, 0.7));
      break;
    case 197: case 221: case 135:
      scroll_strip(c, e->width, e->zones);
      break;
    case 262:
      progress_box(c, 0, false);
      progress_box(c, fh, true);
      break;
    case 2090:
      honour_title(c, context, label);
      break;
    case 700:
    case 320: {
      // The index's first page shows pictures 1 to 5 (700 ...); its later pages 6 to 15 (320 ...).
      const std::uint32_t numero = base == 700 ? id - 700 + 1 : id - 320 + 6;
      if (!picture_button(c, context.game_dir + "/Image/" + std::to_string(numero) + ".bmp", error)) return false;
      break;
    }
    default:
      return false;
  }
  *out = c.indexed(Dither::Full);
  return true;
}

}  // namespace mkassets::ui
