/*
 * Turns cursor images into SDL cursors through two caches: system shapes by their enum value,
 * coloured images by address. The object owns what it returns and frees it on destruction, so
 * callers must not free a cursor.
 */
#include "backend/sdl/SdlCursors.h"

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
    // A reference into the array, so a new cursor is cached by the assignment; a failure leaves it
    // null and the next call tries again.
    SDL_Cursor*& slot = m_system[static_cast<std::size_t>(image.system)];
    if (!slot) slot = SDL_CreateSystemCursor(sdl_system_cursor(image.system));
    return slot;
  }
  // The key is the address, not the pixels: changing an image after its first use would still
  // return the old cursor.
  if (auto found = m_colour.find(&image); found != m_colour.end()) return found->second;
  // SDL will read width * height pixels without a check: a 32 by 32 image needs exactly 1024.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return nullptr;
  // SDL_PIXELFORMAT_BGRA32 names the byte order in memory, which is the image's.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()),
                                                            image.width, image.height, 32, image.width * 4,
                                                            SDL_PIXELFORMAT_BGRA32);
  if (!surface) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotspot_x, image.hotspot_y);
  // The surface only wraps the image's pixels, so this frees no pixel data.
  SDL_FreeSurface(surface);
  if (cursor) m_colour.emplace(&image, cursor);
  return cursor;
}

}  // namespace plat
