#include "SdlDisplay.h"

#include <cstdlib>

#include "base/Clock.h"
#include "base/RunConfig.h"
#include "gdi/Screen.h"

namespace app_test {

SdlDisplay::SdlDisplay(plat::HeadlessBackend& hb) : m_hb(hb) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  const plat::ScreenInfo& screen = plat::screen_info();
  // A window of the screen's size (the headless run ignores the option), which is too small for any
  // scale but 1.
  plat::RunConfig config = plat::run_config();
  config.window = plat::ScreenSize{screen.width, screen.height};
  plat::set_run_config(config);
  m_sdl = std::make_unique<plat::SdlBackend>();
  // The window's first hand-over is the whole screen; the counts start after it.
  m_sdl->present(plat::screen_surface(), plat::Region(plat::Rect::from_size(0, 0, screen.width, screen.height)));
  m_sdl->set_frame_observer([this](const SDL_Surface& ventana, const std::vector<SDL_Rect>& rects) {
    m_ventana = &ventana;
    std::uint64_t area = 0;
    for (const SDL_Rect& r : rects) area += static_cast<std::uint64_t>(r.w) * static_cast<std::uint64_t>(r.h);
    if (!m_entregas.empty()) m_entregas.back().entregado += area;
    if (m_al_entregar) m_al_entregar();
  });
  m_hb.set_present_sink([this](const plat::Surface& framebuffer, const plat::Region& damage) {
    std::uint64_t area = 0;
    for (const plat::Rect& r : damage.rects())
      area += static_cast<std::uint64_t>(r.width()) * static_cast<std::uint64_t>(r.height());
    m_entregas.push_back({plat::Clock::instance().now_ms(), area, 0});
    m_sdl->present(framebuffer, damage);
  });
}

SdlDisplay::~SdlDisplay() { m_hb.set_present_sink({}); }

std::uint32_t SdlDisplay::Pixel(int x, int y) const {
  if (!m_ventana || x < 0 || y < 0 || x >= m_ventana->w || y >= m_ventana->h) return 0;
  const auto* fila = static_cast<const std::uint8_t*>(m_ventana->pixels) + static_cast<std::ptrdiff_t>(y) * m_ventana->pitch;
  std::uint32_t valor = 0;
  SDL_memcpy(&valor, fila + static_cast<std::ptrdiff_t>(x) * m_ventana->format->BytesPerPixel,
             m_ventana->format->BytesPerPixel);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(valor, m_ventana->format, &r, &g, &b);
  return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
}

}  // namespace app_test
