// The ways a software-drawn frame can reach the display through SDL, each handed one damaged square
// (a drag's area) at a time: the SDL backend's own path (the damage copied into the window surface
// and handed over as rectangles), the renderer path without and with OpenGL (the damage uploaded
// into a streaming texture, then the whole frame cleared, copied and presented), and the scale
// step alone (the damage enlarged into N x N blocks). Run under a private Xvfb with
// SDL_VIDEODRIVER=x11 to measure what a desktop costs; without a display SDL's offscreen driver is
// used. Times are the process's processor time (every thread: a GL driver's workers are part of its
// cost); the baseline is a memcpy of the damaged bytes, interleaved, medians.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "backend/Backend.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/ScaledCopy.h"
#include "base/Clock.h"
#include "gdi/Screen.h"
#include "gfx/Region.h"
#include "timing.h"

namespace {

constexpr int ANCHO = 1024, ALTO = 768;

double SegundosProceso() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs `op` (one present of the square at x) against the memcpy of its bytes.
template <typename Op>
void Comparar(benchmark::State& state, int lado, Op&& op) {
  const std::size_t bytes = static_cast<std::size_t>(lado) * lado * 4;
  std::vector<std::uint8_t> de(bytes, 1), a(bytes);
  std::vector<double> b, o;
  int k = 0;
  for (auto _ : state) {
    b.push_back(Medir(
        [&] {
          std::memcpy(a.data(), de.data(), bytes);
          benchmark::DoNotOptimize(a.data());
        },
        SegundosProceso));
    const int x = 100 + (k++ % 8);
    const double t = Medir([&] { op(x); }, SegundosProceso);
    o.push_back(t);
    state.SetIterationTime(t);
  }
  state.counters["base_us"] = Mediana(b) * 1e6;
  state.counters["op_us"] = Mediana(o) * 1e6;
  state.counters["x_base"] = Mediana(o) / Mediana(b);
}

void UsarPantalla() { setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "offscreen", 0); }

void BM_SdlPresent(benchmark::State& state) {
  const int lado = static_cast<int>(state.range(0));
  UsarPantalla();
  plat::HeadlessBackend::install({ANCHO, ALTO}, 32);
  plat::RunConfig config = plat::run_config();
  config.backend = plat::BackendKind::Sdl;
  config.window = plat::ScreenSize{ANCHO, ALTO};
  config.screen.reset();
  plat::set_run_config(config);
  plat::install_backend(plat::create_sdl_backend());
  plat::reload_screen();
  plat::Backend& sdl = plat::backend();
  const plat::Surface& pantalla = plat::screen_surface();
  // The first present hands over the whole screen.
  sdl.present(pantalla, plat::Region(plat::Rect::from_size(0, 0, ANCHO, ALTO)));
  Comparar(state, lado, [&](int x) { sdl.present(pantalla, plat::Region(plat::Rect::from_size(x, 100, lado, lado))); });
  plat::HeadlessBackend::install({ANCHO, ALTO}, 32);
}
// A drag's area (twice a tile of 76) and the whole screen.
BENCHMARK(BM_SdlPresent)->Arg(152)->Arg(768)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What the backend did before: the damage into a streaming texture, the whole frame shown.
void BM_RendererPresent(benchmark::State& state) {
  const int lado = static_cast<int>(state.range(0));
  const bool gl = state.range(1) != 0;
  UsarPantalla();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* ventana = SDL_CreateWindow("bench", 0, 0, ANCHO, ALTO, SDL_WINDOW_SHOWN | (gl ? SDL_WINDOW_OPENGL : 0));
  SDL_Renderer* r = ventana ? SDL_CreateRenderer(ventana, -1, gl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* textura =
      r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, ANCHO, ALTO) : nullptr;
  if (!textura) {
    state.SkipWithError(SDL_GetError());
  } else {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(info.name);
    std::vector<std::uint32_t> pixeles(static_cast<std::size_t>(ANCHO) * ALTO, 0x336699);
    Comparar(state, lado, [&](int x) {
      const SDL_Rect zona{x, 100, lado, lado};
      SDL_UpdateTexture(textura, &zona, &pixeles[static_cast<std::size_t>(100) * ANCHO + x], ANCHO * 4);
      SDL_RenderClear(r);
      SDL_RenderCopy(r, textura, nullptr, nullptr);
      SDL_RenderPresent(r);
    });
  }
  if (textura) SDL_DestroyTexture(textura);
  if (r) SDL_DestroyRenderer(r);
  if (ventana) SDL_DestroyWindow(ventana);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_RendererPresent)
    ->Args({152, 0})
    ->Args({152, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The scale step alone: a drag's square enlarged into the window surface's pixels.
void BM_ScaleStep(benchmark::State& state) {
  const int escala = static_cast<int>(state.range(0));
  const int lado = 152;
  plat::Surface marco(ANCHO, ALTO, plat::PixelFormat::Bgrx32);
  SDL_Surface* ventana = SDL_CreateRGBSurfaceWithFormat(0, ANCHO * escala, ALTO * escala, 32, SDL_PIXELFORMAT_RGB888);
  Comparar(state, lado, [&](int x) {
    plat::copy_scaled(marco, plat::Rect::from_size(x, 100, lado, lado), *ventana, 0, 0, escala);
    benchmark::DoNotOptimize(ventana->pixels);
  });
  SDL_FreeSurface(ventana);
}
BENCHMARK(BM_ScaleStep)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
