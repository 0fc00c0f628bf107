#pragma once
// SDL cursors for the layer's cursor images, built once per image and kept for the run (the images
// live as long; see CursorImage.h). Colour images are enlarged to the interface scale, each pixel a
// block, as the screen is; the desktop's own cursors follow the desktop's cursor size.

#include <SDL.h>

#include <array>
#include <unordered_map>

#include "backend/CursorImage.h"

namespace plat {

class SdlCursors {
 public:
  SdlCursors() = default;
  SdlCursors(const SdlCursors&) = delete;
  SdlCursors& operator=(const SdlCursors&) = delete;
  ~SdlCursors();

  // Null when SDL cannot make the cursor; the caller keeps the one shown.
  SDL_Cursor* cursor_for(const CursorImage& image);
  // Before the first colour cursor is made.
  void set_scale(int scale) { m_scale = scale; }

 private:
  std::array<SDL_Cursor*, 8> m_system{};
  std::unordered_map<const CursorImage*, SDL_Cursor*> m_colour;
  int m_scale = 1;
};

}  // namespace plat
