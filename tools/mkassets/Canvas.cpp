#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace mkassets::ui {

Colour rgb(int r, int g, int b, double a) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

// t = 0 gives x and t = 1 gives y; alpha is blended too. The value is not clamped, so t outside 0
// to 1 goes past the two colours.
Colour mix(Colour x, Colour y, double t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// The white end takes c's own alpha, so the blend changes the colour but not the opacity.
Colour lighter(Colour c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Colour darker(Colour c, double t) { return mix(c, {0, 0, 0, c.a}, t); }

void polyline(cairo_t* cr, std::initializer_list<Point> points) {
  bool first = true;
  for (const Point& p : points) {
    if (first) {
      cairo_move_to(cr, p.x, p.y);
    } else {
      cairo_line_to(cr, p.x, p.y);
    }
    first = false;
  }
}

void polygon(cairo_t* cr, std::initializer_list<Point> points) {
  polyline(cr, points);
  cairo_close_path(cr);
}

Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {
  // Unhinted outlines keep the lettering the same whatever the font configuration says.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(m_cr, options);
  cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
  // The context holds a reference to the surface, so it is released first.
  cairo_destroy(m_cr);
  cairo_surface_destroy(m_surface);
}

std::vector<std::uint8_t> Canvas::rgba() const {
  cairo_surface_flush(m_surface);
  const unsigned char* data = cairo_image_surface_get_data(m_surface);
  const int stride = cairo_image_surface_get_stride(m_surface);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(m_width) * m_height * 4);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      std::uint32_t v;
      std::copy_n(data + static_cast<std::size_t>(y) * stride + x * 4, 4, reinterpret_cast<unsigned char*>(&v));
      const std::uint32_t a = v >> 24;
      std::uint8_t* p = &out[(static_cast<std::size_t>(y) * m_width + x) * 4];
      const std::uint32_t rgb[3] = {(v >> 16) & 255, (v >> 8) & 255, v & 255};
      // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64)
      // / 128 = 128. Alpha 0 is handled apart to avoid dividing by zero.
      for (int k = 0; k < 3; ++k) p[k] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (rgb[k] * 255 + a / 2) / a));
      p[3] = static_cast<std::uint8_t>(a);
    }
  return out;
}

IndexedImage Canvas::indexed(Dither dither, Rgb backdrop) const { return quantise(rgba(), m_width, m_height, dither, backdrop); }

void Canvas::set_source(Colour c) const { cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a); }

void Canvas::fill(Colour c) const {
  cairo_save(m_cr);
  // SOURCE replaces the pixels together with their alpha; the default operator would blend a
  // translucent colour over the old content.
  cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
  set_source(c);
  cairo_paint(m_cr);
  cairo_restore(m_cr);
}

void Canvas::rounded_rect(double x, double y, double w, double h, double r) const {
  // Limits the radius so that opposite corners cannot overlap: a 20 by 10 box with radius 8 uses
  // 5.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(m_cr);
  cairo_arc(m_cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(m_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(m_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(m_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(m_cr);
}

void Canvas::shade(int x0, int y0, int w, int h, const std::function<Colour(int, int)>& shade) const {
  cairo_surface_flush(m_surface);
  unsigned char* data = cairo_image_surface_get_data(m_surface);
  const int stride = cairo_image_surface_get_stride(m_surface);
  const auto channel = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
  // Clips to the canvas, and the callback receives canvas coordinates, not offsets from x0 and y0.
  for (int y = std::max(0, y0); y < std::min(m_height, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(m_width, x0 + w); ++x) {
      const Colour c = shade(x, y);
      const double a = std::clamp(c.a, 0.0, 1.0);  // cairo keeps colours premultiplied
      const std::uint32_t v = channel(a) << 24 | channel(c.r * a) << 16 | channel(c.g * a) << 8 | channel(c.b * a);
      std::copy_n(reinterpret_cast<const unsigned char*>(&v), 4, data + static_cast<std::size_t>(y) * stride + x * 4);
    }
  // Tells cairo that the pixels were changed behind its back.
  cairo_surface_mark_dirty(m_surface);
}

namespace {

const char* face_of(const TextStyle& style) { return style.condensed ? "DejaVu Sans Condensed" : "DejaVu Sans"; }

// Shrinks `style` (the size, then a narrower face) until `utf8` fits `w`; leaves the font selected.
void shrink_to_fit(cairo_t* cr, const std::string& utf8, double w, double full_size, TextStyle* style,
                   cairo_text_extents_t* ext) {
  for (;;) {
    cairo_select_font_face(cr, face_of(*style), CAIRO_FONT_SLANT_NORMAL,
                           style->bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style->size);
    cairo_text_extents(cr, utf8.c_str(), ext);
    if (ext->x_advance <= w || style->size <= 6) return;
    if (!style->condensed && style->size < full_size * 0.85) {
      style->condensed = true;
      style->size = full_size;
    } else {
      style->size -= 0.5;
    }
  }
}

}  // namespace

TextStyle Canvas::fit_all(const std::vector<std::string>& texts, double w, TextStyle style) const {
  const double full_size = style.size;
  cairo_text_extents_t ext{};
  // A text that needs the narrower face restarts the others from the full size in it.
  for (bool again = true; again;) {
    again = false;
    for (const std::string& t : texts) {
      const bool condensed = style.condensed;
      shrink_to_fit(m_cr, t, w, full_size, &style, &ext);
      if (style.condensed != condensed) again = true;
    }
  }
  return style;
}

double Canvas::text(const std::string& utf8, double x, double y, double w, double h, TextStyle style) const {
  cairo_text_extents_t ext{};
  shrink_to_fit(m_cr, utf8, w, style.size, &style, &ext);
  const double size = style.size;
  cairo_font_extents_t fext{};
  cairo_font_extents(m_cr, &fext);
  double tx = x;
  if (style.align == Align::Centre) tx = x + (w - ext.x_advance) / 2;
  if (style.align == Align::Right) tx = x + w - ext.x_advance;
  // Centre the capitals and lower case as the eye sees them: cap height is about 0.72 em.
  const double ty = y + h / 2 + size * 0.36;
  if (style.engraved) {
    cairo_move_to(m_cr, tx, ty + 1);
    set_source({1, 1, 1, 0.55});
    cairo_show_text(m_cr, utf8.c_str());
  }
  cairo_move_to(m_cr, tx, ty);
  set_source(style.colour);
  cairo_show_text(m_cr, utf8.c_str());
  return size;
}

bool Canvas::write_png(const std::string& path) const {
  return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace mkassets::ui
