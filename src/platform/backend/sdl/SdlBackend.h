#pragma once
// The interactive backend: one SDL window (full-screen desktop, or --window WxH) showing the
// framebuffer at the interface scale, SDL input turned into the core's input calls, system and colour
// cursors, audio output, the desktop's printers.
//
// The framebuffer is drawn in software, so it goes to the display through SDL's window surface:
// each present converts and enlarges only the damaged rectangles into it and hands the display just
// those (shared-memory images on X11), at once, so that every explicit repaint is seen when it is
// made. No OpenGL stack is loaded for it where the display offers a surface of its own (X11).
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "backend/Backend.h"
#include "backend/sdl/Placement.h"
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

  // Tests: runs after each hand-over to the display, with the window's pixels and the rectangles
  // (window pixels) handed over.
  using FrameObserver = std::function<void(const SDL_Surface& window, const std::vector<SDL_Rect>& rects)>;
  void set_frame_observer(FrameObserver observer) { m_frame_observer = std::move(observer); }
  int scale() const { return m_place.scale; }

 private:
  void ensure_window();
  SDL_Surface* window_surface();
  void show(const std::vector<Rect>& rects);
  void show_all();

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
  SDL_Surface* m_surface = nullptr;  // the window's, null once SDL has dropped it (a new size)
  bool m_surface_fresh = false;      // it shows nothing of the framebuffer yet
  int m_width = 0;                   // the framebuffer's: the window's pixels divided by the scale
  int m_height = 0;
  Placement m_place;                 // the framebuffer's blocks on the surface
  bool m_minimized = false;
  const Surface* m_framebuffer = nullptr;  // what present() was last given
  FrameObserver m_frame_observer;
  const CursorImage* m_cursor = nullptr;
  bool m_cursor_hidden = false;
};

}  // namespace plat
