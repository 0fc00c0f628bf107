#pragma once
// The interactive backend: one SDL window (full-screen desktop, or --window WxH) showing the
// framebuffer scaled to the window with a logical size, SDL input turned into the core's input calls,
// system and colour cursors, audio output, the desktop's printers.
//
// Presenting collects the damage; a frame uploads only the damaged rectangles into a streaming
// texture and shows it. Frames are rate-limited to the display's refresh, so presenting after every
// drawing step inside one message (slides, drags) costs next to nothing and never waits for the
// display; a frame held back is shown before the backend blocks, or at the next poll once it is due.

#include <SDL.h>

#include <cstdint>

#include "backend/Backend.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlCursors.h"
#include "print/CupsPrinters.h"
#include "gfx/Rect.h"
#include "gfx/Region.h"
#include "wm/Input.h"

namespace plat {

class SdlBackend final : public Backend {
 public:
  SdlBackend() = default;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend() override;

  ScreenSize display_size() override;
  void present(const Surface& framebuffer, const Region& damage) override;
  void wait_events(std::optional<std::uint64_t> deadline_ms) override;
  void poll_events() override;
  void set_cursor(const CursorImage* cursor) override;
  void warp_pointer(int x, int y) override;
  void set_minimized(bool minimized) override;
  AudioOutput& audio() override { return m_audio; }
  std::unique_ptr<mixer::SystemMixer> open_system_mixer() override;
  PrinterService& printers() override { return m_printers; }

 private:
  void ensure_window();
  void create_texture();
  void show_frame();
  void show_frame_if_due();

  void handle(const SDL_Event& event);
  void handle_window_event(const SDL_WindowEvent& event);
  void handle_key(const SDL_KeyboardEvent& event, bool down);
  void pointer(int x, int y, PointerEvent::Kind kind, MouseButton button = MouseButton::Left);
  void minimized_by_user();
  void restored_by_user();
  void focus_lost();

  SdlAudio m_audio;
  CupsPrinters m_printers;
  SdlCursors m_cursors;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_texture = nullptr;
  int m_width = 0;  // the framebuffer's, which is the renderer's logical size
  int m_height = 0;
  int m_depth = 32;
  bool m_minimized = false;
  const Surface* m_framebuffer = nullptr;  // what present() was last given
  Region m_pending;                        // its damage not yet in the texture
  bool m_frame_pending = false;
  std::uint64_t m_last_frame_ms = 0;
  std::uint64_t m_frame_interval_ms = 16;
  const CursorImage* m_cursor = nullptr;
  bool m_cursor_hidden = false;
};

}  // namespace plat
