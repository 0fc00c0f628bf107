/*
 * Keeps the screen's sizes, framebuffer and pending damage in one heap object that is built on
 * demand. The sizes come first and the framebuffer only when a caller asks for it, so damage can
 * be recorded before there are pixels. Damage gathers in a region until it is taken, which also
 * empties it.
 */
#include "gdi/Screen.h"

#include <memory>

#include "backend/Backend.h"
#include "base/RunConfig.h"

namespace plat {
namespace {

struct ScreenState {
  ScreenInfo info{};
  std::unique_ptr<Surface> surface;
  Region damage;
};

ScreenInfo compute_info() {
  const RunConfig& config = run_config();
  ScreenSize display = backend().display_size();
  ScreenInfo info{};
  info.width = display.width;
  info.height = display.height;
  // Only 16 changes the real framebuffer. A requested depth of 8 or 24 is reported as such while
  // drawing goes to 32 bits.
  info.depth = config.depth == 16 ? 16 : 32;
  info.reported_width = config.screen ? config.screen->width : display.width;
  info.reported_height = config.screen ? config.screen->height : display.height;
  info.reported_depth = config.depth.value_or(32);
  return info;
}

// Built on first use (possibly in a static constructor) and never torn down, so the program's
// statics can still draw in their destructors.
ScreenState*& state_slot() {
  static ScreenState* state = nullptr;
  return state;
}

ScreenState& state() {
  ScreenState*& slot = state_slot();
  if (!slot) {
    slot = new ScreenState;
    slot->info = compute_info();
  }
  return *slot;
}

}  // namespace

const ScreenInfo& screen_info() { return state().info; }

Surface& screen_surface() {
  ScreenState& s = state();
  if (!s.surface)
    s.surface = std::make_unique<Surface>(s.info.width, s.info.height,
                                          s.info.depth == 16 ? PixelFormat::Rgb565 : PixelFormat::Bgrx32);
  return *s.surface;
}

void damage_screen(const Rect& rect) {
  ScreenState& s = state();
  // Clipped to the real framebuffer, not to the reported size, which may differ.
  Rect clipped = rect.intersected({0, 0, s.info.width, s.info.height});
  if (!clipped.is_empty()) s.damage.unite(clipped);
}

Region take_screen_damage() {
  Region out;
  // The swap leaves an empty region behind, so each change is handed out once.
  std::swap(out, state().damage);
  return out;
}

PixelFormat compatible_format() {
  // Reads the configuration directly: going through state() would ask the backend for its display.
  switch (run_config().depth.value_or(32)) {
    case 8: return PixelFormat::Indexed8;
    case 16: return PixelFormat::Rgb565;
    case 24: return PixelFormat::Bgr24;
    default: return PixelFormat::Bgrx32;
  }
}

const std::vector<PaletteEntry>& compatible_colors() {
  static const std::vector<PaletteEntry> colors = [] {
    std::vector<PaletteEntry> table;
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          table.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                           static_cast<std::uint8_t>(b * 51)});
    // The cube fills 216 entries, so 40 greys follow, from 8 to 242 in steps of 6.
    for (int i = 0; table.size() < 256; ++i) {
      auto v = static_cast<std::uint8_t>(8 + i * 6);
      table.push_back({v, v, v});
    }
    return table;
  }();
  return colors;
}

void reload_screen() {
  // Drops the framebuffer and any damage not yet taken; the next use computes the sizes again.
  delete state_slot();
  state_slot() = nullptr;
}

}  // namespace plat
