// The table textures (6000-6009), their preview strip (134) and the honour-roll tile (160): seamless
// procedural cloths, woods and stones, periodic in the tile's size.

#include <cmath>
#include <functional>

#include "ArchiveLayout.h"
#include "InterfaceArt.h"
#include "Materials.h"
#include "Noise.h"

namespace mkassets::ui {

namespace {

constexpr int T = 100;  // texture side

double fbm(int x, int y, int cells, int octaves, unsigned seed) { return periodic_fbm(x, y, T, cells, octaves, seed); }
// The double modulo folds negative coordinates in as well, so -1 reads the same speck as 99 and
// the grain wraps at the tile's edge.
double grain(int x, int y, unsigned seed) { return hash01(((x % T) + T) % T, ((y % T) + T) % T, seed); }

Colour felt(int x, int y, Colour base, unsigned seed) {
  const double n = fbm(x, y, 5, 4, seed);
  return mix(darker(base, 0.25), lighter(base, 0.12), 0.25 + 0.5 * n + 0.25 * grain(x, y, seed + 1));
}

Colour planks(int x, int y) {
  // Four boards of 25 rows fill the tile. Each is shifted 37 columns further than the one above,
  // so neighbouring boards do not line up.
  const int plank = y / 25;
  const int along = (x + plank * 37) % T;
  // The grain's wander repeats every T columns, so the boards run on across the tile's edge.
  const double wander = 6 * periodic_noise(along, plank * 10, T, 5, 61);
  Colour c = wood(y + wander, 0, {rgb(118, 74, 38), rgb(178, 124, 70)}, 60 + plank);
  c = lighter(c, 0.06 * grain(along, y, 62));
  if (y % 25 == 0) c = rgb(70, 42, 20);  // the joint between boards
  if (y % 25 == 1) c = lighter(c, 0.12);
  // Joints land at columns 0, 92, 84 and 76 for boards 0 to 3: board 1 needs along = 29, and (92 +
  // 37) % 100 is 29.
  if (along == (plank * 29) % T) c = darker(c, 0.35);  // butt joint
  return c;
}

Colour cork(int x, int y) {
  const double n = fbm(x, y, 10, 3, 71);
  const double s = grain(x, y, 72);
  Colour c = mix(rgb(150, 102, 58), rgb(200, 152, 98), n);
  if (s > 0.93) c = darker(c, 0.35);
  if (s < 0.05) c = lighter(c, 0.2);
  return c;
}

Colour marble(int x, int y) {
  const double turb = fbm(x, y, 5, 4, 81);
  // Crossing the tile in x or y adds one full turn to the phase, so the veins meet at the edges.
  // Veins lie where the sine passes zero; the power of 0.35 below keeps them thin, lifting 0.1 to
  // about 0.45.
  const double v = std::abs(std::sin(2 * M_PI * (x + y) / T + 7 * turb));
  const Colour base = mix(rgb(226, 222, 214), rgb(246, 244, 238), fbm(x, y, 10, 2, 82));
  return mix(rgb(120, 116, 118), base, std::pow(v, 0.35));
}

Colour linen(int x, int y) {
  const double warp = (x % 2 == 0) ? 0.08 : -0.04, weft = (y % 2 == 0) ? 0.06 : -0.03;
  const double n = fbm(x, y, 20, 2, 91);
  return lighter(darker(rgb(208, 192, 160), 0.1 - warp - weft), 0.15 * n + 0.1 * grain(x, y, 92));
}

Colour slate(int x, int y) {
  const double n = fbm(x, y, 5, 5, 101);
  // Two full turns down the tile, so the bands close at the bottom edge.
  const double band = 0.5 + 0.5 * std::sin(2 * M_PI * 2 * y / T + 3 * fbm(x, y, 5, 2, 102));
  return mix(rgb(44, 52, 62), rgb(92, 102, 114), 0.6 * n + 0.25 * band + 0.15 * grain(x, y, 103));
}

Colour velvet(int x, int y) {
  const double n = fbm(x, y, 4, 3, 111);
  return mix(rgb(70, 12, 26), rgb(148, 36, 56), 0.2 + 0.7 * n + 0.1 * grain(x, y, 112));
}

Colour sand(int x, int y) {
  // One turn across and three down, both whole numbers, so the slanting ripples join at the edges.
  const double ripple = 0.5 + 0.5 * std::sin(2 * M_PI * (3 * y + x) / T + 2 * fbm(x, y, 5, 2, 121));
  const double s = grain(x, y, 122);
  return mix(rgb(190, 158, 104), rgb(232, 208, 156), 0.35 * ripple + 0.35 * fbm(x, y, 10, 2, 123) + 0.3 * s);
}

Colour denim(int x, int y) {
  // Diagonal threads two pixels wide with a period of 4, which divides the side of 100.
  const bool twill = ((x + y) & 3) < 2;
  const double n = fbm(x, y, 10, 3, 131);
  const Colour base = twill ? rgb(52, 80, 132) : rgb(84, 112, 160);
  return mix(darker(base, 0.2), lighter(base, 0.1), n * 0.7 + grain(x, y, 132) * 0.3);
}

Colour texture(int index, int x, int y) {
  switch (index) {
    case 0: return felt(x, y, rgb(40, 112, 64), 11);
    case 1: return felt(x, y, rgb(42, 78, 142), 21);
    case 2: return planks(x, y);
    case 3: return cork(x, y);
    case 4: return marble(x, y);
    case 5: return linen(x, y);
    case 6: return slate(x, y);
    case 7: return velvet(x, y);
    case 8: return sand(x, y);
    // Index 9 lands here; the callers pass 0 to 9.
    default: return denim(x, y);
  }
}

IndexedImage texture_image(int index) {
  Canvas c(T, T);
  c.shade(0, 0, T, T, [index](int x, int y) { return texture(index, x, y); });
  return c.indexed(Dither::Full);
}

IndexedImage honour_tile() {
  Canvas c(DAMASK_TILE, DAMASK_TILE);
  c.shade(0, 0, DAMASK_TILE, DAMASK_TILE, damask);
  return c.indexed(Dither::Full);
}

}  // namespace

// Leaves out untouched and returns false for an id that belongs to none of the three groups.
bool draw_table_record(std::uint32_t id, IndexedImage* out) {
  if (id >= 6000 && id <= 6009) {
    *out = texture_image(static_cast<int>(id - 6000));
    return true;
  }
  if (id == 134) {
    // Frame k previews texture k: the textures themselves, stacked.
    *out = IndexedImage{T, 10 * T, {}};
    for (int k = 0; k < 10; ++k) {
      const IndexedImage t = texture_image(k);
      // The strip is one texture wide, so appending whole pictures stacks them downwards: 10 x
      // 10000 indices for a height of 1000.
      out->pixels.insert(out->pixels.end(), t.pixels.begin(), t.pixels.end());
    }
    return true;
  }
  if (id == 160) {
    *out = honour_tile();
    return true;
  }
  return false;
}

}  // namespace mkassets::ui
