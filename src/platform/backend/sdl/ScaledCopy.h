#pragma once
// The step from the framebuffer to the window's pixels: one rectangle converted to the window's
// pixel format and enlarged pixel-exactly, each framebuffer pixel an N x N block, the rectangle's
// top-left pixel landing at origin + N * (left, top). Only the damaged rectangles go through it.

#include <SDL.h>

#include "gdi/Surface.h"
#include "gfx/Rect.h"

namespace plat {

// The SDL pixel format of a framebuffer (32-bit BGRX or 5-6-5).
Uint32 sdl_format_of(const Surface& framebuffer);

// `rect` must lie inside the framebuffer, and its enlarged image inside `window`.
void copy_scaled(const Surface& framebuffer, const Rect& rect, SDL_Surface& window, int origin_x, int origin_y,
                 int scale);

}  // namespace plat
