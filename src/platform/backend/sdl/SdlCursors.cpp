#include "backend/sdl/SdlCursors.h"

#include <vector>

namespace plat {
namespace {

SDL_SystemCursor sdl_system_cursor(CursorImage::System system) {
  switch (system) {
    case CursorImage::System::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case CursorImage::System::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorImage::System::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorImage::System::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorImage::System::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorImage::System::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case CursorImage::System::Arrow:
    case CursorImage::System::None: break;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace

SdlCursors::~SdlCursors() {
  for (SDL_Cursor* c : m_system)
    if (c) SDL_FreeCursor(c);
  for (auto& [image, c] : m_colour) SDL_FreeCursor(c);
}

SDL_Cursor* SdlCursors::cursor_for(const CursorImage& image) {
  if (image.system != CursorImage::System::None) {
    SDL_Cursor*& slot = m_system[static_cast<std::size_t>(image.system)];
    if (!slot) slot = SDL_CreateSystemCursor(sdl_system_cursor(image.system));
    return slot;
  }
  if (auto found = m_colour.find(&image); found != m_colour.end()) return found->second;
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return nullptr;
  const int n = m_scale;
  std::vector<std::uint32_t> pixels(image.pixels.size() * static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (int y = 0; y < image.height * n; ++y)
    for (int x = 0; x < image.width * n; ++x)
      pixels[static_cast<std::size_t>(y) * image.width * n + x] =
          image.pixels[static_cast<std::size_t>(y / n) * image.width + x / n];
  // SDL_PIXELFORMAT_BGRA32 names the byte order in memory, which is the image's.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width * n, image.height * n, 32,
                                                            image.width * n * 4, SDL_PIXELFORMAT_BGRA32);
  if (!surface) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotspot_x * n + n / 2, image.hotspot_y * n + n / 2);
  SDL_FreeSurface(surface);
  if (cursor) m_colour.emplace(&image, cursor);
  return cursor;
}

}  // namespace plat
