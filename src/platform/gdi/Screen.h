#pragma once
// The one virtual screen: a framebuffer in the display format, which every window DC draws into, and
// the damage the backend has still to show.
//
// The framebuffer is 32-bit BGRX, or a real 5-6-5 one when the run asks for depth 16. What the layer
// reports (GetSystemMetrics, GetDeviceCaps, the format of compatible bitmaps) follows --screen and
// --depth, so every branch of the program's display checks can be run.

#include <vector>

#include "gdi/Surface.h"
#include "gfx/Region.h"

namespace plat {

struct ScreenInfo {
  int width;           // the framebuffer's size
  int height;
  int depth;           // the framebuffer's real depth: 16 (5-6-5) or 32
  int reported_width;  // what GetSystemMetrics / GetDeviceCaps answer (--screen)
  int reported_height;
  int reported_depth;  // (--depth, 8 included)
};

// Valid before main: computed on first use from the run configuration and the backend's display.
const ScreenInfo& screen_info();

Surface& screen_surface();

// Drawing onto the framebuffer marks what changed; the message loop hands it to the backend.
void damage_screen(const Rect& rect);
Region take_screen_damage();

// The format of bitmaps compatible with the screen: that of the reported depth. It needs only the
// run configuration, not the display, so memory DCs and their bitmaps work in static constructors.
PixelFormat compatible_format();
// The colour table of 8-bit compatible bitmaps (a reported depth of 8): a fixed 6x6x6 cube and greys.
const std::vector<PaletteEntry>& compatible_colors();

// Tests: forget the screen and build it again from the current run configuration and backend.
// Window DCs follow; surfaces taken from the old screen must not be used any more.
void reload_screen();

}  // namespace plat
