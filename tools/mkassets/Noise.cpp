/*
 * Hashes lattice corners to repeatable values and blends them smoothly; the fractal and
 * one-dimensional forms both build on periodic_noise.
 */
#include "Noise.h"

#include <cmath>

namespace mkassets::ui {

namespace {

int wrap(int v, int n) { return ((v % n) + n) % n; }

// The slope is zero at 0 and 1, so cells join without creases.
double smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

double hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                    seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Keeps 24 bits and divides by 2^24, so the result stays below 1.
  return (h & 0xffffffu) / 16777216.0;
}

double periodic_noise(double x, double y, int period, int cells, std::uint32_t seed) {
  const double fx = x * cells / period, fy = y * cells / period;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const double tx = smooth(fx - ix), ty = smooth(fy - iy);
  // The last cell's right neighbour wraps to cell 0, which closes the seam.
  const int x0 = wrap(ix, cells), x1 = wrap(ix + 1, cells), y0 = wrap(iy, cells), y1 = wrap(iy + 1, cells);
  const double a = hash01(x0, y0, seed), b = hash01(x1, y0, seed);
  const double c = hash01(x0, y1, seed), d = hash01(x1, y1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double periodic_fbm(double x, double y, int period, int cells, int octaves, std::uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    // Doubling keeps the cell count whole, so every octave repeats over the same period.
    sum += periodic_noise(x, y, period, cells << o, seed + 101u * o) * weight;
    total += weight;
    weight *= 0.5;
  }
  // Three octaves divide by 1.75; octaves must be at least 1 to avoid 0 / 0.
  return sum / total;
}

double periodic_noise_1d(double t, int period, int cells, std::uint32_t seed) {
  return periodic_noise(t, 0, period, cells, seed);
}

}  // namespace mkassets::ui
