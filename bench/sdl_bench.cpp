// The SDL backend's present, the way a drag or a slide presents: a damaged rectangle of the screen
// handed over and the frame shown at once (wait_events with a deadline already past). SDL draws
// offscreen with its software renderer, so what is measured is the upload of the damage and the
// frame; the baseline is a memcpy of the damaged bytes, interleaved, medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "backend/Backend.h"
#include "backend/headless/HeadlessBackend.h"
#include "gdi/Screen.h"
#include "gfx/Region.h"
#include "base/Clock.h"
#include "timing.h"

namespace {

void BM_SdlPresent(benchmark::State& state) {
  const int lado = static_cast<int>(state.range(0));
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  plat::HeadlessBackend::install({1024, 768}, 32);
  plat::install_backend(plat::create_sdl_backend());
  plat::Backend& sdl = plat::backend();
  const plat::Surface& pantalla = plat::screen_surface();
  // The first frame uploads the whole screen.
  sdl.present(pantalla, plat::Region(plat::Rect::from_size(0, 0, 1024, 768)));
  sdl.wait_events(plat::Clock::instance().now_ms());
  const std::size_t bytes = static_cast<std::size_t>(lado) * lado * 4;
  std::vector<std::uint8_t> de(bytes, 1), a(bytes);
  std::vector<double> b, o;
  int k = 0;
  for (auto _ : state) {
    b.push_back(Medir([&] {
      std::memcpy(a.data(), de.data(), bytes);
      benchmark::DoNotOptimize(a.data());
    }));
    const plat::Rect zona = plat::Rect::from_size(100 + (k++ % 8), 100, lado, lado);
    const double t = Medir([&] {
      sdl.present(pantalla, plat::Region(zona));
      sdl.wait_events(plat::Clock::instance().now_ms());
    });
    o.push_back(t);
    state.SetIterationTime(t);
  }
  state.counters["base_us"] = Mediana(b) * 1e6;
  state.counters["op_us"] = Mediana(o) * 1e6;
  state.counters["x_base"] = Mediana(o) / Mediana(b);
  plat::HeadlessBackend::install({1024, 768}, 32);
}
// A drag's area (twice a tile of 76) and the whole screen.
BENCHMARK(BM_SdlPresent)->Arg(152)->Arg(768)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
