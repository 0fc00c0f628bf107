#pragma once
// The materials of the interface: walnut and maple wood, parchment, brass mouldings and teal enamel.
// Every screen is built from these, so the windows, bars and buttons read as one set of furniture.

#include "Canvas.h"

namespace mkassets::ui {

namespace colours {
inline const Colour WALNUT_DARK = rgb(62, 36, 18);
inline const Colour WALNUT = rgb(112, 68, 36);
inline const Colour MAPLE = rgb(214, 172, 116);
inline const Colour MAPLE_LIGHT = rgb(236, 208, 160);
inline const Colour PARCHMENT = rgb(242, 232, 206);
inline const Colour PARCHMENT_SHADE = rgb(222, 206, 170);
inline const Colour BRASS = rgb(202, 158, 62);
inline const Colour BRASS_LIGHT = rgb(246, 220, 136);
inline const Colour BRASS_DARK = rgb(116, 82, 22);
inline const Colour TEAL = rgb(30, 124, 134);
inline const Colour TEAL_LIGHT = rgb(70, 172, 178);
inline const Colour TEAL_DARK = rgb(12, 66, 74);
inline const Colour INK = rgb(70, 40, 18);     // lettering cut into wood or parchment
inline const Colour CREAM = rgb(252, 246, 228);  // lettering and symbols on enamel
}  // namespace colours

struct WoodTone {
  Colour dark, light;
};
inline const WoodTone WALNUT_WOOD = {rgb(70, 40, 20), rgb(132, 84, 46)};
inline const WoodTone MAPLE_WOOD = {rgb(200, 154, 98), rgb(238, 210, 162)};

// Wood whose grain lines run along one axis: the colour depends on `across` (the distance across
// the grain) and, weakly, on `along`. Pass along = 0 for tiles that must not vary along the grain.
Colour wood(double across, double along, const WoodTone& tone, unsigned seed);

// Paper with a faint fibre, a pure function of the pixel position.
Colour parchment(int x, int y);

// The honour roll's and information windows' cloth: a khaki damask repeating every 80 pixels, light
// enough for black letters and dark enough for white ones with their shadow.
constexpr int DAMASK_TILE = 80;
Colour damask(int x, int y);

// Fills a rectangle with wood; `horizontal` grain lines run left to right.
void paint_wood(const Canvas& c, int x, int y, int w, int h, const WoodTone& tone, bool horizontal, unsigned seed,
                bool uniform_along = false);
void paint_parchment(const Canvas& c, int x, int y, int w, int h);

// A raised (or sunken) rectangular edge of `width` pixels inside the rectangle.
void bevel(const Canvas& c, double x, double y, double w, double h, double width, Colour light, Colour dark);

// A brass moulding: a bright line over a dark one, horizontal or vertical, `length` long.
void brass_line(const Canvas& c, double x, double y, double length, bool horizontal);

// A wooden window frame `border` wide with a brass inner edge, around parchment.
void parchment_window(const Canvas& c, int x, int y, int w, int h, int border);

}  // namespace mkassets::ui
