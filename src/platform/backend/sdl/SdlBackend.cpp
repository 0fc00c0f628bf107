#include "backend/sdl/SdlBackend.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend/sdl/DesktopScale.h"
#include "backend/sdl/ScaledCopy.h"
#include "backend/sdl/SdlKeyMap.h"
#include "base/Clock.h"
#include "base/Verify.h"
#include "gdi/Screen.h"
#include "kernel/Cp1252.h"
#include "mixer/AlsaMixer.h"
#include "win32/user.h"

namespace plat {
namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s: %s: %s (--headless runs without a display)\n", program_invocation_short_name, what,
               SDL_GetError());
  std::exit(1);
}

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Video starts with the first window, or the first question about the screen's size.
void ensure_video() {
  static bool started = [] {
    // Without a display server SDL falls back to drivers that show nothing, and the game would run
    // unseen for ever. A driver named explicitly (SDL_VIDEODRIVER) is the user's choice.
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
      std::fprintf(stderr,
                   "%s: there is no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "--headless runs without one\n",
                   program_invocation_short_name);
      std::exit(1);
    }
    // Minimising is the program's decision (its title button) or the player's, never a side effect
    // of switching to another window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The click that brings the window to the front is also a click in the program.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open the display");
    // The window surface is written by the processor and handed over by rectangles; left to itself
    // SDL would first load OpenGL to test for an accelerated driver and then show the whole surface
    // through a texture on every update. SDL's Wayland driver has no surface of its own: it needs
    // the texture.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") != 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // That texture is as large as the window's units and SDL stretches it over a scaling
    // compositor's pixels: each pixel a block, never blurred.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    return true;
  }();
  (void)started;
}

// What the desktop set its fonts' dots per inch to (Xft.dpi, on X11), else the monitor's own.
float desktop_dpi(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    if (float dpi = xft_dpi(XResourceManagerString(info.info.x11.display)); dpi > 0) return dpi;
  float dpi = 0;
  if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(window)), nullptr, &dpi, nullptr) != 0) return 0;
  return dpi;
}

}  // namespace

std::unique_ptr<Backend> create_sdl_backend() { return std::make_unique<SdlBackend>(); }

SdlBackend::~SdlBackend() {
  if (m_window) SDL_DestroyWindow(m_window);
}

ScreenSize SdlBackend::display_size() {
  // A malformed command line, --help and --version end the run in main; nothing may open the
  // display before that.
  if (!run_config().error.empty() || run_config().help || run_config().version) return {1024, 768};
  ensure_window();
  return {m_width, m_height};
}

// The window comes first: on a scaling compositor only the window tells how many pixels it has,
// and the screen the program is told is those pixels divided by the scale.
void SdlBackend::ensure_window() {
  if (m_window) return;
  ensure_video();
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  ScreenSize size;
  if (run_config().window) {
    size = *run_config().window;
  } else {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) fail("cannot read the display mode");
    size = {mode.w, mode.h};
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  m_window = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              size.width, size.height, flags);
  if (!m_window) fail("cannot open a window");
  int units_w = 0, units_h = 0, pixels_w = 0, pixels_h = 0;
  SDL_GetWindowSize(m_window, &units_w, &units_h);
  SDL_GetWindowSizeInPixels(m_window, &pixels_w, &pixels_h);
  const SDL_Surface& surface = *window_surface();

  DesktopClues clues;
  clues.pixel_ratio = units_w > 0 ? pixels_w / units_w : 1;
  clues.gdk_scale = std::getenv("GDK_SCALE");
  clues.dpi = desktop_dpi(m_window);
  const std::optional<int> chosen = run_config().scale;
  if (chosen) keep_scale(*chosen > 0 ? chosen : std::nullopt);
  // The player's scale for this run stands even where it leaves the program too small a screen (the
  // program says so); a kept or detected one gives way.
  const int scale = chosen && *chosen > 0
                        ? std::max(1, std::min({*chosen, pixels_w, pixels_h}))
                        : fitted_scale(kept_scale().value_or(desktop_scale(clues)), pixels_w, pixels_h);
  // Where SDL's window surface has fewer pixels than the window (a scaling compositor, whose scale
  // SDL applies itself when it shows the surface), the surface takes the rest of the scale.
  const int surface_ratio = surface.w > 0 ? std::max(1, pixels_w / surface.w) : 1;
  const int own = std::max(1, scale / surface_ratio);
  m_width = surface.w / own;
  m_height = surface.h / own;
  m_place = Placement::centred(m_width, m_height, surface.w, surface.h, own);
  m_cursors.set_scale(own);
}

SDL_Surface* SdlBackend::window_surface() {
  if (m_surface) return m_surface;
  m_surface = SDL_GetWindowSurface(m_window);
  if (!m_surface) fail("cannot draw into the window");
  if (m_width > 0) m_place = Placement::centred(m_width, m_height, m_surface->w, m_surface->h, m_place.scale);
  SDL_FillRect(m_surface, nullptr, SDL_MapRGB(m_surface->format, 0, 0, 0));
  m_surface_fresh = true;
  return m_surface;
}

// Hands the display the damaged rectangles; a new window surface (the first, or after SDL dropped
// the old one) gets everything.
void SdlBackend::show(const std::vector<Rect>& damage) {
  SDL_Surface& target = *window_surface();
  const bool fresh = m_surface_fresh;
  const Surface& framebuffer = m_framebuffer ? *m_framebuffer : screen_surface();
  std::vector<SDL_Rect> areas;
  auto copy = [&](const Rect& rect) {
    Rect r = rect.intersected(m_place.visible);
    if (r.is_empty()) return;
    copy_scaled(framebuffer, r, target, m_place.origin_x, m_place.origin_y, m_place.scale);
    const Rect on_window = m_place.blocks(r);
    areas.push_back({on_window.left, on_window.top, on_window.width(), on_window.height()});
  };
  if (fresh) {
    m_surface_fresh = false;
    copy(Rect::from_size(0, 0, m_width, m_height));
    areas.assign(1, SDL_Rect{0, 0, target.w, target.h});
  } else {
    for (const Rect& rect : damage) copy(rect);
  }
  if (areas.empty()) return;
  if (SDL_UpdateWindowSurfaceRects(m_window, areas.data(), static_cast<int>(areas.size())) != 0) {
    // The window took a new size that SDL had not reported yet: its surface is gone.
    m_surface = nullptr;
    if (!fresh) show({});
    return;
  }
  if (m_frame_observer) m_frame_observer(target, areas);
}

// The display lost what it showed of the window (uncovered, mapped again): the surface still holds
// it all.
void SdlBackend::show_all() {
  if (m_surface && SDL_UpdateWindowSurface(m_window) == 0) {
    if (m_frame_observer) m_frame_observer(*m_surface, {SDL_Rect{0, 0, m_surface->w, m_surface->h}});
    return;
  }
  m_surface = nullptr;
  show({});
}

void SdlBackend::present(const Surface& framebuffer, const Region& damage) {
  ensure_window();
  PLAT_VERIFY(framebuffer.width() == m_width && framebuffer.height() == m_height && framebuffer.pitch() > 0);
  PLAT_VERIFY(framebuffer.format() == screen_surface().format());
  if (damage.is_empty()) return;
  m_framebuffer = &framebuffer;
  show(damage.rects());
}

void SdlBackend::wait_events(std::optional<std::uint64_t> deadline_ms) {
  ensure_window();
  SDL_Event event;
  if (!deadline_ms) {
    if (SDL_WaitEvent(&event)) handle(event);
  } else {
    std::uint64_t now = Clock::instance().now_ms();
    if (*deadline_ms > now) {
      int timeout = static_cast<int>(std::min<std::uint64_t>(*deadline_ms - now, INT_MAX));
      if (SDL_WaitEventTimeout(&event, timeout)) handle(event);
    }
  }
  poll_events();
}

void SdlBackend::poll_events() {
  ensure_window();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

void SdlBackend::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      post_quit();
      break;
    case SDL_MOUSEMOTION:
      pointer(event.motion.x, event.motion.y, PointerEvent::Kind::Move);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Without a window manager nothing can restore a minimised window; a press on it shows it is
      // on screen, so it restores instead of clicking.
      if (down && m_minimized) {
        restored_by_user();
        break;
      }
      MouseButton button;
      switch (event.button.button) {
        case SDL_BUTTON_LEFT: button = MouseButton::Left; break;
        case SDL_BUTTON_RIGHT: button = MouseButton::Right; break;
        case SDL_BUTTON_MIDDLE: button = MouseButton::Middle; break;
        default: return;
      }
      pointer(event.button.x, event.button.y, down ? PointerEvent::Kind::ButtonDown : PointerEvent::Kind::ButtonUp,
              button);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handle_key(event.key, event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      for (char c : utf8_to_cp1252(event.text.text)) post_char(static_cast<unsigned char>(c));
      break;
    case SDL_WINDOWEVENT:
      handle_window_event(event.window);
      break;
    default:
      break;
  }
}

void SdlBackend::handle_key(const SDL_KeyboardEvent& event, bool down) {
  if (down && m_minimized) {
    restored_by_user();
    return;
  }
  int vk = virtual_key_for(event.keysym.sym);
  if (vk) post_key(vk, down);
  // Printable characters arrive as text input after their key press; these four make no text.
  if (down && !(event.keysym.mod & (KMOD_CTRL | KMOD_ALT)))
    if (unsigned char c = control_char_for(event.keysym.sym)) post_char(c);
}

void SdlBackend::handle_window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    // Not HIDDEN: SDL reports the window hidden for a moment while it is first mapped.
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!m_minimized) minimized_by_user();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (m_minimized) restored_by_user();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focus_lost();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      show_all();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // SDL drops the window surface on a new size; the next one is filled anew.
      m_surface = nullptr;
      show({});
      break;
    default:
      break;
  }
}

void SdlBackend::pointer(int x, int y, PointerEvent::Kind kind, MouseButton button) {
  // SDL reports window units, which need not be the surface's pixels; the margins around the blocks
  // lie outside the screen.
  const SDL_Surface& surface = *window_surface();
  int units_w = 0, units_h = 0;
  SDL_GetWindowSize(m_window, &units_w, &units_h);
  const int px = units_w > 0 ? static_cast<int>(static_cast<long>(x) * surface.w / units_w) : x;
  const int py = units_h > 0 ? static_cast<int>(static_cast<long>(y) * surface.h / units_h) : y;
  const Point at = m_place.to_framebuffer(px, py);
  PointerEvent e;
  e.x = std::clamp(at.x, 0, m_width - 1);
  e.y = std::clamp(at.y, 0, m_height - 1);
  e.kind = kind;
  e.button = button;
  post_pointer(e);
}

// The desktop minimised or restored the window: the program sees its main window minimised or
// restored, as if its own title button had done it (its WM_SIZE pauses and resumes the clock).
void SdlBackend::minimized_by_user() {
  m_minimized = true;
  minimize_main_window();
}

void SdlBackend::restored_by_user() {
  m_minimized = false;
  restore_main_window();
}

// Another desktop window took the keyboard: whatever the program was dragging or pressing ends, as
// when the whole application is deactivated.
void SdlBackend::focus_lost() {
  if (GetCapture()) ReleaseCapture();
}

std::unique_ptr<mixer::SystemMixer> SdlBackend::open_system_mixer() { return mixer::AlsaMixer::open(); }

void SdlBackend::set_cursor(const CursorImage* cursor) {
  // The window first: it decides the scale the colour cursors are made at.
  ensure_window();
  if (!cursor) {
    if (!m_cursor_hidden) SDL_ShowCursor(SDL_DISABLE);
    m_cursor_hidden = true;
    return;
  }
  if (cursor != m_cursor) {
    SDL_Cursor* sdl_cursor = m_cursors.cursor_for(*cursor);
    if (!sdl_cursor) return;
    SDL_SetCursor(sdl_cursor);
    m_cursor = cursor;
  }
  if (m_cursor_hidden) SDL_ShowCursor(SDL_ENABLE);
  m_cursor_hidden = false;
}

void SdlBackend::warp_pointer(int x, int y) {
  ensure_window();
  // Aim at the middle of the screen pixel's block, so the motion SDL reports maps back to it.
  const SDL_Surface& surface = *window_surface();
  int units_w = 0, units_h = 0;
  SDL_GetWindowSize(m_window, &units_w, &units_h);
  const Point at = m_place.to_surface(x, y);
  SDL_WarpMouseInWindow(m_window, surface.w > 0 ? static_cast<int>(static_cast<long>(at.x) * units_w / surface.w) : at.x,
                        surface.h > 0 ? static_cast<int>(static_cast<long>(at.y) * units_h / surface.h) : at.y);
}

void SdlBackend::set_minimized(bool minimized) {
  ensure_window();
  if (minimized == m_minimized) return;
  m_minimized = minimized;
  if (minimized)
    SDL_MinimizeWindow(m_window);
  else
    SDL_RestoreWindow(m_window);
}

}  // namespace plat
