/*
 * Expands twelve colour ramps into one fixed 256-entry table, inverts it into a lookup from colour
 * to index, and uses that to turn RGBA pictures into palette indices with ordered dithering. The
 * table and its inverse are built once, on first use; the inverse asks for the table in its
 * constructor, so the order of first calls does not matter. quantise blends a pixel over the
 * backdrop, shifts it by the dither pattern and then looks it up.
 */
#include "Palette.h"

#include <algorithm>
#include <cstddef>

namespace mkassets::ui {

namespace {

struct Ramp {
  Rgb dark, mid, light;
  int count;
};

// Twelve ramps of 254 colours between black (0) and white (255).
constexpr Ramp RAMPS[] = {
  {{18, 18, 20}, {124, 124, 128}, {242, 242, 240}, 24},  // greys
  {{38, 20, 9}, {150, 94, 48}, {246, 226, 190}, 38},     // wood, walnut to maple
  {{196, 176, 136}, {232, 218, 188}, {253, 249, 238}, 16},  // parchment
  {{66, 46, 10}, {200, 156, 58}, {255, 241, 172}, 24},   // brass
  {{4, 36, 42}, {28, 128, 138}, {192, 242, 240}, 28},    // teal enamel
  {{10, 18, 58}, {50, 90, 170}, {192, 212, 250}, 24},    // blue
  {{10, 38, 12}, {56, 128, 52}, {202, 240, 184}, 24},    // green
  {{50, 8, 8}, {182, 50, 40}, {250, 192, 182}, 24},      // red
  {{30, 10, 46}, {120, 62, 150}, {226, 202, 242}, 14},   // violet
  {{82, 30, 0}, {230, 122, 30}, {255, 212, 150}, 14},    // orange
  {{40, 40, 16}, {130, 126, 72}, {222, 216, 172}, 14},   // olive
  {{90, 30, 50}, {210, 112, 142}, {250, 216, 226}, 10},  // rose
};

// Adding 0.5 before the cut to an integer rounds to nearest; b - a is an int, so falling channels
// work too.
std::uint8_t lerp(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(a + (b - a) * t + 0.5);
}

Rgb ramp_colour(const Ramp& r, int i) {
  // Runs from exactly 0 to exactly 1, so the ends are the dark and light colours themselves; a
  // ramp of one would divide by zero and takes its middle colour instead.
  const double t = r.count == 1 ? 0.5 : static_cast<double>(i) / (r.count - 1);
  if (t < 0.5) {
    const double u = t * 2;
    return {lerp(r.dark.r, r.mid.r, u), lerp(r.dark.g, r.mid.g, u), lerp(r.dark.b, r.mid.b, u)};
  }
  const double u = (t - 0.5) * 2;
  return {lerp(r.mid.r, r.light.r, u), lerp(r.mid.g, r.light.g, u), lerp(r.mid.b, r.light.b, u)};
}

PaletteTable build_palette() {
  PaletteTable p{};
  p[0] = {0, 0, 0};
  p[255] = {255, 255, 255};
  int n = 1;
  // The order and counts of the ramps fix the indices: greys take 1-24, wood 25-62, parchment
  // 63-78. The counts must add up to 254, or the loop leaves gaps or runs over white at 255.
  for (const Ramp& r : RAMPS)
    for (int i = 0; i < r.count; ++i) p[n++] = ramp_colour(r, i);
  return p;
}

int distance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// 6 bits per channel: the lookup error stays below the dither's step.
class NearestTable {
 public:
  NearestTable() : m_table(64 * 64 * 64) {
    const PaletteTable& pal = global_palette();
    for (int r = 0; r < 64; ++r)
      for (int g = 0; g < 64; ++g)
        for (int b = 0; b < 64; ++b) {
          // The centre of the 4 x 4 x 4 block of colours that share an entry: 200 to 203 all
          // become 50, which stands for 202.
          const Rgb c{static_cast<std::uint8_t>(r * 4 + 2), static_cast<std::uint8_t>(g * 4 + 2),
                      static_cast<std::uint8_t>(b * 4 + 2)};
          int best = 0, best_d = distance(c, pal[0]);
          for (int i = 1; i < 256; ++i) {
            const int d = distance(c, pal[i]);
            if (d < best_d) best = i, best_d = d;
          }
          m_table[(r << 12) | (g << 6) | b] = static_cast<std::uint8_t>(best);
        }
  }
  std::uint8_t operator()(Rgb c) const { return m_table[((c.r >> 2) << 12) | ((c.g >> 2) << 6) | (c.b >> 2)]; }

 private:
  std::vector<std::uint8_t> m_table;
};

constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr int DITHER_STEP = 10;  // about one step of the ramps

std::uint8_t clamp8(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

const PaletteTable& global_palette() {
  static const PaletteTable palette = build_palette();
  return palette;
}

std::uint8_t nearest_index(Rgb c) {
  static const NearestTable table;
  return table(c);
}

IndexedImage quantise(const std::vector<std::uint8_t>& rgba, int width, int height, Dither dither, Rgb backdrop) {
  IndexedImage out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      const int a = p[3];
      int c[3];
      const std::uint8_t back[3] = {backdrop.r, backdrop.g, backdrop.b};
      // Adding 127 rounds the division; alpha 255 yields the pixel and alpha 0 the backdrop
      // exactly.
      for (int k = 0; k < 3; ++k) c[k] = (p[k] * a + back[k] * (255 - a) + 127) / 255;
      int offset = 0;
      switch (dither) {
        case Dither::Full: offset = BAYER[y & 3][x & 3]; break;
        case Dither::Rows: offset = BAYER[y & 3][0] ; break;
        case Dither::Columns: offset = BAYER[0][x & 3]; break;
        case Dither::None: offset = 7; break;
      }
      // Offsets 0 to 15 give shifts of -4 to 5, equal on all three channels; Dither::None passes
      // 7, which gives exactly 0.
      const int d = (offset - 7) * DITHER_STEP / 16;
      out.at(x, y) = nearest_index({clamp8(c[0] + d), clamp8(c[1] + d), clamp8(c[2] + d)});
    }
  return out;
}

}  // namespace mkassets::ui
