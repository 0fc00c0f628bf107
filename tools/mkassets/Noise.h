#pragma once
// Periodic value noise: the same value at x and x + period, so procedural textures tile without a
// seam. Pure functions of their arguments: the output never depends on run or machine.

#include <cstdint>

namespace mkassets::ui {

// A hash of integers to [0, 1).
double hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Smooth noise in [0, 1) with `cells` lattice cells across `period` pixels on each axis.
double periodic_noise(double x, double y, int period, int cells, std::uint32_t seed);

// Sum of octaves (cells, 2 cells, 4 cells ...), normalised to [0, 1).
double periodic_fbm(double x, double y, int period, int cells, int octaves, std::uint32_t seed);

// One-dimensional noise along a line, repeating every `period` pixels.
double periodic_noise_1d(double t, int period, int cells, std::uint32_t seed);

}  // namespace mkassets::ui
