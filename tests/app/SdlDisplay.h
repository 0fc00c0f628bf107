#pragma once
// The real SDL backend beside a headless run: everything the layer presents is also handed to an
// SdlBackend on SDL's dummy video driver, whose window surface then holds what a desktop would have
// been given. Tests read that surface at each hand-over and count the pixels handed over. Made from
// a step or AntesDeArrancar (the run's layer must exist); the screen is shown at scale 1.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlBackend.h"

namespace app_test {

class SdlDisplay {
 public:
  // One present: the virtual time, the screen pixels damaged, the screen pixels handed over.
  struct Entrega {
    std::uint64_t tiempo;
    std::uint64_t danado;
    std::uint64_t entregado;
  };

  explicit SdlDisplay(plat::HeadlessBackend& hb);
  ~SdlDisplay();

  // 0x00RRGGBB of what the display was last handed at screen pixel (x, y).
  std::uint32_t Pixel(int x, int y) const;
  const std::vector<Entrega>& Entregas() const { return m_entregas; }
  // Runs after each hand-over to the display.
  void AlEntregar(std::function<void()> f) { m_al_entregar = std::move(f); }

 private:
  plat::HeadlessBackend& m_hb;
  std::unique_ptr<plat::SdlBackend> m_sdl;
  const SDL_Surface* m_ventana = nullptr;
  std::vector<Entrega> m_entregas;
  std::function<void()> m_al_entregar;
};

}  // namespace app_test
