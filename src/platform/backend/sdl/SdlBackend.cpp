#include "backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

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

// Video starts on first use, which may be during static initialisation (the screen size is read
// there), so it cannot wait for main.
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
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Minimising is the program's decision (its title button) or the player's, never a side effect
    // of switching to another window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The click that brings the window to the front is also a click in the program.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open the display");
    return true;
  }();
  (void)started;
}

}  // namespace

std::unique_ptr<Backend> create_sdl_backend() { return std::make_unique<SdlBackend>(); }

SdlBackend::~SdlBackend() {
  if (m_texture) SDL_DestroyTexture(m_texture);
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
}

ScreenSize SdlBackend::display_size() {
  // A malformed command line, --help and --version end the run in main; nothing may open the
  // display before that.
  if (!run_config().error.empty() || run_config().help || run_config().version) return {1024, 768};
  if (run_config().window) return *run_config().window;
  ensure_video();
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) fail("cannot read the display mode");
  return {mode.w, mode.h};
}

void SdlBackend::ensure_window() {
  if (m_window) return;
  ensure_video();
  const ScreenInfo& info = screen_info();
  m_width = info.width;
  m_height = info.height;
  m_depth = info.depth;
  Uint32 flags = SDL_WINDOW_SHOWN;
  ScreenSize size{m_width, m_height};
  if (run_config().window) {
    size = *run_config().window;
    flags |= SDL_WINDOW_RESIZABLE;
  } else {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  auto create = [&](Uint32 with) {
    return SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            size.width, size.height, flags | with);
  };
  // The renderer SDL prefers draws with OpenGL; a window made for it from the start is not replaced
  // by a new one (a visible flash) when the renderer starts. Without OpenGL any window will do.
  m_window = create(SDL_WINDOW_OPENGL);
  if (!m_window) m_window = create(0);
  if (!m_window) fail("cannot open a window");
  m_renderer = SDL_CreateRenderer(m_window, -1, 0);
  if (!m_renderer) fail("cannot draw into the window");
  SDL_RenderSetLogicalSize(m_renderer, m_width, m_height);
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0)
    m_frame_interval_ms = static_cast<std::uint64_t>(std::max(1, 1000 / mode.refresh_rate));
  create_texture();
  m_pending = Region(Rect::from_size(0, 0, m_width, m_height));
  show_frame();
}

void SdlBackend::create_texture() {
  if (m_texture) SDL_DestroyTexture(m_texture);
  PLAT_VERIFY(screen_surface().format() == (m_depth == 16 ? PixelFormat::Rgb565 : PixelFormat::Bgrx32));
  Uint32 format = m_depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
  m_texture = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
  if (!m_texture) fail("cannot make the screen texture");
}

// Uploads the damage collected since the last frame and shows the texture.
void SdlBackend::show_frame() {
  const Surface& framebuffer = m_framebuffer ? *m_framebuffer : screen_surface();
  const Rect screen = Rect::from_size(0, 0, m_width, m_height);
  for (const Rect& rect : m_pending.rects()) {
    Rect r = rect.intersected(screen);
    if (r.is_empty()) continue;
    SDL_Rect area{r.left, r.top, r.width(), r.height()};
    const std::uint8_t* first = framebuffer.row(r.top) + r.left * bytes_per_pixel(framebuffer.format());
    SDL_UpdateTexture(m_texture, &area, first, framebuffer.pitch());
  }
  m_pending.clear();
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);
  SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
  SDL_RenderPresent(m_renderer);
  m_last_frame_ms = SDL_GetTicks64();
  m_frame_pending = false;
}

void SdlBackend::show_frame_if_due() {
  if (m_frame_pending && SDL_GetTicks64() - m_last_frame_ms >= m_frame_interval_ms) show_frame();
}

void SdlBackend::present(const Surface& framebuffer, const Region& damage) {
  ensure_window();
  PLAT_VERIFY(framebuffer.width() == m_width && framebuffer.height() == m_height && framebuffer.pitch() > 0);
  PLAT_VERIFY(framebuffer.format() == screen_surface().format());
  if (damage.is_empty()) return;
  m_framebuffer = &framebuffer;
  m_pending.unite(damage);
  m_frame_pending = true;
  show_frame_if_due();
}

void SdlBackend::wait_events(std::optional<std::uint64_t> deadline_ms) {
  ensure_window();
  if (m_frame_pending) show_frame();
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
  show_frame_if_due();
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
    case SDL_RENDER_DEVICE_RESET:
      create_texture();
      [[fallthrough]];
    case SDL_RENDER_TARGETS_RESET:
      m_pending = Region(Rect::from_size(0, 0, m_width, m_height));
      show_frame();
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
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      show_frame();
      break;
    default:
      break;
  }
}

void SdlBackend::pointer(int x, int y, PointerEvent::Kind kind, MouseButton button) {
  // The logical size maps window pixels to screen pixels; the letterbox bars lie outside the screen.
  PointerEvent e;
  e.x = std::clamp(x, 0, m_width - 1);
  e.y = std::clamp(y, 0, m_height - 1);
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
  ensure_video();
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
  // Aim at the middle of the screen pixel, so the motion SDL reports maps back to the same pixel.
  int wx = 0, wy = 0;
  SDL_RenderLogicalToWindow(m_renderer, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, &wx, &wy);
  SDL_WarpMouseInWindow(m_window, wx, wy);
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
