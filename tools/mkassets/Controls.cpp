/*
 * Draws the strips of control frames in code, one cell for each state. push_strip, check_strip and
 * scroll_strip place their cells with button_frame, which layers bezel, face and gloss and then
 * calls the Content it was given; animated_strip paints its round buttons itself. Content is
 * called twice for a cell, first for the shadow and then in ink, so it must take its colour from
 * the argument. The caller's canvas must be large enough for the whole strip.
 */
#include "Controls.h"

#include <algorithm>
#include <cmath>

#include "Icons.h"
#include "Materials.h"

namespace mkassets::ui {

using namespace colours;

namespace {

struct FaceColours {
  Colour top, bottom, ink;
};

// Lit and pressed faces stay on their material's own ramp of the palette (teal or maple), so the
// quantised gradients do not break into other hues.
FaceColours face_colours(Finish finish, Look look) {
  const bool enamel = finish == Finish::Enamel;
  const Colour ink = enamel ? CREAM : INK;
  switch (look) {
    case Look::Rest: return enamel ? FaceColours{TEAL_LIGHT, TEAL_DARK, ink} : FaceColours{MAPLE_LIGHT, rgb(190, 140, 84), ink};
    case Look::Hover: return enamel ? FaceColours{rgb(120, 202, 204), TEAL, ink} : FaceColours{rgb(248, 230, 196), MAPLE, ink};
    case Look::Pressed: break;
  }
  return enamel ? FaceColours{rgb(8, 50, 56), TEAL, ink} : FaceColours{rgb(170, 122, 70), MAPLE, ink};
}

// Leaves the gradient as the current source for the caller to fill with. cairo_set_source takes
// its own reference, so the pattern can be released here at once.
void vertical_gradient(const Canvas& c, double y0, double y1, Colour top, Colour bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(c.cr(), p);
  cairo_pattern_destroy(p);
}

// Opening starts quickly and settles, as a lid swinging open does.
double ease_out(double t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

// Paints from back to front, so the outer layers show only as thin rims. The clip holds the
// content inside the cell, so a symbol cannot run into the next frame of a strip, and the final
// restore lifts it.
void button_frame(const Canvas& c, double x, double y, double w, double h, Finish finish, Look look,
                  const Content& content) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // A 100 x 30 button has a rim of 2, hence a face of 96 x 26 starting 2 pixels in.
  const double rim = std::min(w, h) >= 40 ? 3 : 2;
  // Bezel: brass, lit from the top left; a pressed button sinks, so its bezel's light turns over.
  c.set_source(WALNUT_DARK);
  cairo_paint(cr);
  vertical_gradient(c, y, y + h, BRASS_LIGHT, BRASS_DARK);
  cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
  cairo_fill(cr);
  // The warm wash goes over the whole bezel, but the opaque face painted later leaves it visible
  // mainly on the rim.
  if (look == Look::Hover) {
    c.set_source({1, 0.95, 0.7, 0.35});
    cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
    cairo_fill(cr);
  }
  const FaceColours f = face_colours(finish, look);
  const double fx = x + rim, fy = y + rim, fw = w - 2 * rim, fh = h - 2 * rim;
  c.set_source(look == Look::Pressed ? BRASS_LIGHT : BRASS_DARK);
  c.rounded_rect(fx - 0.5, fy - 0.5, fw + 1, fh + 1, 3);
  cairo_fill(cr);
  vertical_gradient(c, fy, fy + fh, f.top, f.bottom);
  c.rounded_rect(fx, fy, fw, fh, 2.5);
  cairo_fill(cr);
  if (look != Look::Pressed) {  // gloss on the upper half
    c.set_source({1, 1, 1, finish == Finish::Enamel ? 0.14 : 0.2});
    c.rounded_rect(fx + 1, fy + 1, fw - 2, fh * 0.45, 2);
    cairo_fill(cr);
  }
  const double shift = look == Look::Pressed ? 1 : 0;
  // An empty function gives a bare button. On maple the shadow's alpha is 0, so that first call
  // leaves no mark.
  if (content) {
    // A soft shadow under the symbol lifts it off the face.
    content(c, fx + shift + 0.8, fy + shift + 1, fw, fh, {0, 0, 0, finish == Finish::Enamel ? 0.35 : 0.0});
    content(c, fx + shift, fy + shift, fw, fh, f.ink);
  }
  cairo_restore(cr);
}

void push_strip(const Canvas& c, int w, int h, Finish finish, const Content& content) {
  const Look looks[] = {Look::Rest, Look::Hover, Look::Pressed};
  for (int i = 0; i < 3; ++i) button_frame(c, 0, i * h, w, h, finish, looks[i], content);
}

// The down state under the pointer uses Hover on enamel, so its symbol is not shifted as in the
// Pressed frame above it.
void check_strip(const Canvas& c, int w, int h, const Content& content) {
  button_frame(c, 0, 0, w, h, Finish::Maple, Look::Rest, content);
  button_frame(c, 0, h, w, h, Finish::Maple, Look::Hover, content);
  button_frame(c, 0, 2 * h, w, h, Finish::Enamel, Look::Pressed, content);
  button_frame(c, 0, 3 * h, w, h, Finish::Enamel, Look::Hover, content);
}

void animated_strip(const Canvas& c, int w, int h, const Content& symbol) {
  cairo_t* cr = c.cr();
  for (int f = 0; f < 10; ++f) {
    const double x = f * w;
    // Frame 0 gives 0, frame 4 gives 1 - 0.5 * 0.5 = 0.75, and frames 8 and 9 are both fully open.
    const double t = f >= 8 ? 1.0 : ease_out(f / 8.0);
    const bool pressed = f == 9;
    paint_wood(c, static_cast<int>(x), 0, w, h, WALNUT_WOOD, true, 17);
    c.set_source(WALNUT_DARK);
    cairo_rectangle(cr, x, 0, w, h);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (pressed)
      bevel(c, x + 1, 1, w - 2, h - 2, 2, WALNUT_DARK, lighter(WALNUT, 0.4));
    else
      bevel(c, x + 1, 1, w - 2, h - 2, 2, lighter(WALNUT, 0.4), WALNUT_DARK);
    const double cx = x + w / 2.0, cy = h / 2.0;
    // For a 100 x 100 frame the radius is 42; the brass ring, 3 wide around 43.5, then covers 42
    // to 45 and starts just where the well ends.
    const double ring = std::min(w, h) * 0.42;
    // The sunken well, then the enamel that spreads out from the centre as the button opens.
    cairo_pattern_t* well = cairo_pattern_create_radial(cx, cy - ring * 0.3, ring * 0.1, cx, cy, ring);
    cairo_pattern_add_color_stop_rgb(well, 0, 0.30, 0.18, 0.09);
    cairo_pattern_add_color_stop_rgb(well, 1, 0.16, 0.09, 0.04);
    cairo_set_source(cr, well);
    cairo_pattern_destroy(well);
    cairo_arc(cr, cx, cy, ring, 0, 2 * M_PI);
    cairo_fill(cr);
    if (t > 0) {
      const Colour hi = pressed ? TEAL : TEAL_LIGHT, lo = pressed ? darker(TEAL_DARK, 0.3) : TEAL_DARK;
      // The gradient is sized for the full ring and only the circle below grows, so the colours
      // stay in place as the enamel spreads.
      cairo_pattern_t* enamel = cairo_pattern_create_radial(cx - ring * 0.3, cy - ring * 0.4, 1, cx, cy, ring);
      cairo_pattern_add_color_stop_rgb(enamel, 0, hi.r + 0.15, hi.g + 0.15, hi.b + 0.15);
      cairo_pattern_add_color_stop_rgb(enamel, 0.6, hi.r, hi.g, hi.b);
      cairo_pattern_add_color_stop_rgb(enamel, 1, lo.r, lo.g, lo.b);
      cairo_set_source(cr, enamel);
      cairo_pattern_destroy(enamel);
      cairo_arc(cr, cx, cy, ring * t, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    // Brass ring, brighter as the button opens.
    const Colour ring_colour = mix(BRASS_DARK, BRASS_LIGHT, 0.3 + 0.7 * t);
    c.set_source(ring_colour);
    cairo_arc(cr, cx, cy, ring + 1.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    c.set_source({1, 1, 1, 0.25 + 0.35 * t});
    cairo_arc(cr, cx, cy, ring + 1.5, M_PI * 1.1, M_PI * 1.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The symbol grows from 62% of the ring's diameter when closed to 72% when open.
    const double size = ring * 2 * (0.62 + 0.1 * t);
    const double shift = pressed ? 1 : 0;
    const Colour ink = mix(MAPLE, CREAM, t);
    symbol(c, cx - size / 2 + shift + 1, cy - size / 2 + shift + 1, size, size, {0, 0, 0, 0.4});
    symbol(c, cx - size / 2 + shift, cy - size / 2 + shift, size, size, ink);
  }
}

void scroll_strip(const Canvas& c, int w, const int zones[3]) {
  // Heights 20, 30, 20 start the bands at 0, 60 and 150 and need a canvas 210 high.
  int band = 0;
  const Look looks[] = {Look::Rest, Look::Hover, Look::Pressed};
  for (int z = 0; z < 3; ++z) {
    const int zh = zones[z];
    for (int k = 0; k < 3; ++k) {
      const double y = band + k * zh;
      if (z == 1) {
        // The grip: a groove in the wood with a ridged handle.
        paint_wood(c, 0, static_cast<int>(y), w, zh, WALNUT_WOOD, false, 23);
        bevel(c, 0, y, w, zh, 2, WALNUT_DARK, lighter(WALNUT, 0.35));
        // The handle is inset by 6 at the sides and 8 above and below, so a grip zone must be well
        // over 16 high.
        button_frame(c, 6, y + 8, w - 12, zh - 16, Finish::Maple, looks[k],
                     [](const Canvas& cv, double x, double yy, double ww, double hh, Colour ink) {
                       draw_icon(cv, Icon::Grip, x + ww / 2, yy + hh / 2, std::min(ww, hh) * 0.8, ink);
                     });
      } else {
        const Icon arrow = z == 0 ? Icon::ArrowUp : Icon::ArrowDown;
        button_frame(c, 0, y, w, zh, Finish::Enamel, looks[k],
                     [arrow](const Canvas& cv, double x, double yy, double ww, double hh, Colour ink) {
                       draw_icon(cv, arrow, x + ww / 2, yy + hh / 2, std::min(ww, hh) * 0.75, ink);
                     });
      }
    }
    band += 3 * zh;
  }
}

Content icon_content(Icon icon, double scale) {
  // The values are captured by copy, so the Content can outlive this call.
  return [icon, scale](const Canvas& c, double x, double y, double w, double h, Colour ink) {
    draw_icon(c, icon, x + w / 2, y + h / 2, std::min(w, h) * scale, ink);
  };
}

Content text_content(const std::string& utf8, double size, std::optional<Icon> icon) {
  return [utf8, size, icon](const Canvas& c, double x, double y, double w, double h, Colour ink) {
    double tx = x + 6, tw = w - 12;
    if (icon) {
      // The icon ends at x + 8 + s and the text box starts at x + 12 + s, a gap of 4.
      const double s = h * 0.62;
      draw_icon(c, *icon, x + 8 + s / 2, y + h / 2, s, ink);
      tx += s + 6;
      tw -= s + 6;
    }
    c.text(utf8, tx, y, tw, h, {size, true, Align::Centre, ink});
  };
}

}  // namespace mkassets::ui
