#pragma once
// The one virtual screen: a framebuffer in the display format, which every window DC draws into, and
// the damage the backend has still to show.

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

}  // namespace plat
