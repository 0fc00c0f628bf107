#pragma once
// A cairo drawing surface (ARGB32) that owns its surface and context, with the few text and shape
// helpers every piece of the interface art uses. All text is set in the DejaVu Sans family, so the
// screens share one type.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Palette.h"

namespace mkassets::ui {

struct Colour {
  double r, g, b, a = 1.0;
};

Colour rgb(int r, int g, int b, double a = 1.0);
Colour mix(Colour x, Colour y, double t);
Colour lighter(Colour c, double t);  // towards white
Colour darker(Colour c, double t);   // towards black

struct Point {
  double x, y;
};

// A new sub-path through the points, left open or closed back to the first.
void polyline(cairo_t* cr, std::initializer_list<Point> points);
void polygon(cairo_t* cr, std::initializer_list<Point> points);

enum class Align { Left, Centre, Right };

struct TextStyle {
  double size = 16;
  bool bold = true;
  Align align = Align::Centre;
  Colour colour = {0, 0, 0};
  bool engraved = false;  // a light line below the letters, as if cut into the surface
  bool condensed = false; // the narrower face of the family
};

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return m_width; }
  int height() const { return m_height; }
  cairo_t* cr() const { return m_cr; }
  cairo_surface_t* surface() const { return m_surface; }

  // Straight-alpha RGBA bytes, rows top-down.
  std::vector<std::uint8_t> rgba() const;
  IndexedImage indexed(Dither dither, Rgb backdrop = {0, 0, 0}) const;

  void set_source(Colour c) const;
  void fill(Colour c) const;
  void rounded_rect(double x, double y, double w, double h, double radius) const;

  // Sets every pixel of the rectangle to `shade(x, y)` (canvas coordinates); for
  // procedural materials that cairo's paths cannot express.
  void shade(int x, int y, int w, int h, const std::function<Colour(int, int)>& shade) const;

  // Draws `utf8` centred vertically in the box, shrinking the size (then narrowing the face) until
  // it fits the box's width. Returns the size used.
  double text(const std::string& utf8, double x, double y, double w, double h, TextStyle style) const;
  // The style, shrunk as `text` shrinks it, in which every one of `texts` fits the width: texts that
  // take turns in one place (a title in six languages) are set alike.
  TextStyle fit_all(const std::vector<std::string>& texts, double w, TextStyle style) const;

  bool write_png(const std::string& path) const;

 private:
  int m_width, m_height;
  cairo_surface_t* m_surface;
  cairo_t* m_cr;
};

}  // namespace mkassets::ui
