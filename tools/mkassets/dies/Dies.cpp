// The die is a 532 x 532 window onto one tiling of the plane with period 400 x 400 (2 x 2 cells of
// 200). Ownership is decided on that torus, so the border strips repeat the cells they alias exactly,
// and each pixel is then labelled by the unwrapped cell that owns it.
//
// Every tab stays within 56 px of its edge (the smallest pieces sample no further) and within the
// middle 86 px of the edge, so the tabs of a cell's four edges never meet and no cell reaches a
// diagonal neighbour.

#include "dies/Dies.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mkassets {
namespace {

constexpr int CELL = 200;          // TAMCUERPO
constexpr int BORDER = 66;         // TAMPESTANA
constexpr int CELLS = 2;           // die rows and columns
constexpr int K = CELLS * CELLS + 1;
constexpr double FILLET = 8.0;

// A tab in the frame of the edge it crosses: t runs along the edge from the tab's axis, s is the
// depth beyond the edge (s > 0).
using Profile = bool (*)(double t, double s);

// The neck rises from the edge to depth `top` and flares into the edge through a concave quarter
// circle, as a pressed piece does.
bool neck(double t, double s, double half, double top) {
  t = std::abs(t);
  if (s > top || t > half + FILLET) return false;
  if (t <= half) return true;
  return s <= FILLET && std::hypot(t - half - FILLET, s - FILLET) >= FILLET;
}

bool round_knob(double t, double s) {
  return neck(t, s, 14.0, 32.0) || std::hypot(t, s - 32.0) <= 23.0;
}

// A cap: a tall dome over a flatter underside that overhangs the neck.
bool mushroom(double t, double s) {
  constexpr double RIM = 31.0;
  const double dt = t / 37.0;
  const double ds = (s - RIM) / (s < RIM ? 13.0 : 23.0);
  return neck(t, s, 15.0, RIM) || dt * dt + ds * ds <= 1.0;
}

bool square_knob(double t, double s) {
  constexpr double HALF = 29.0, BOTTOM = 18.0, TOP = 54.0, CORNER = 10.0;
  if (neck(t, s, 15.0, BOTTOM)) return true;
  t = std::abs(t);
  if (t > HALF || s < BOTTOM || s > TOP) return false;
  const double dt = std::max(0.0, t - (HALF - CORNER));
  const double ds = std::max({0.0, BOTTOM + CORNER - s, s - (TOP - CORNER)});
  return dt * dt + ds * ds <= CORNER * CORNER;
}

// forward: the tab belongs to the left (or upper) cell and crosses into the right (or lower) one.
// shift moves the tab's axis along the edge away from the edge's middle.
struct Edge {
  bool forward;
  int shift;
};

// Edges indexed [row * CELLS + column] of the cell on their right (vertical) or below (horizontal).
struct DieShape {
  Profile profile;
  std::array<Edge, 4> vertical;
  std::array<Edge, 4> horizontal;
};

// Die 0 is the classic two tabs, two blanks on every piece; dies 1 and 2 mix pieces of one, two and
// three tabs.
constexpr std::array<DieShape, 3> SHAPES = {{
    {round_knob,
     {{{true, 4}, {false, -5}, {false, 3}, {true, -3}}},
     {{{false, -4}, {true, 5}, {true, 2}, {false, -5}}}},
    {mushroom,
     {{{true, -3}, {true, 4}, {false, 2}, {false, -4}}},
     {{{true, 3}, {false, -2}, {false, 4}, {true, -3}}}},
    {square_knob,
     {{{false, 5}, {true, -3}, {true, 2}, {true, -5}}},
     {{{true, -2}, {true, 4}, {false, -4}, {true, 3}}}},
}};

int wrap(int i) { return ((i % CELLS) + CELLS) % CELLS; }

struct CellPos {
  int row;
  int col;
};

// The unwrapped cell owning plane point (u, v): the cell whose square holds it, unless a neighbour's
// tab crosses into that square there.
CellPos owner(const DieShape& die, double u, double v) {
  const int row = static_cast<int>(std::floor(v / CELL));
  const int col = static_cast<int>(std::floor(u / CELL));
  const double lu = u - col * CELL;
  const double lv = v - row * CELL;
  const auto crosses = [&](const Edge& e, double along, double depth) {
    return die.profile(along - CELL / 2.0 - e.shift, depth);
  };
  const Edge& left = die.vertical[wrap(row) * CELLS + wrap(col)];
  const Edge& right = die.vertical[wrap(row) * CELLS + wrap(col + 1)];
  const Edge& top = die.horizontal[wrap(row) * CELLS + wrap(col)];
  const Edge& bottom = die.horizontal[wrap(row + 1) * CELLS + wrap(col)];
  if (left.forward && crosses(left, lv, lu)) return {row, col - 1};
  if (!right.forward && crosses(right, lv, CELL - lu)) return {row, col + 1};
  if (top.forward && crosses(top, lu, lv)) return {row - 1, col};
  if (!bottom.forward && crosses(bottom, lu, CELL - lv)) return {row + 1, col};
  return {row, col};
}

std::uint8_t label(CellPos p) {
  const bool row_in = p.row >= 0 && p.row < CELLS;
  const bool col_in = p.col >= 0 && p.col < CELLS;
  if (row_in && col_in) return static_cast<std::uint8_t>(p.row * CELLS + p.col + 1);
  if (col_in && p.row == -1) return static_cast<std::uint8_t>(K + p.col);
  if (row_in && p.col == CELLS) return static_cast<std::uint8_t>(K + CELLS + p.row);
  if (col_in && p.row == CELLS) return static_cast<std::uint8_t>(K + 2 * CELLS + p.col);
  if (row_in && p.col == -1) return static_cast<std::uint8_t>(K + 3 * CELLS + p.row);
  return 0;
}

}  // namespace

std::vector<std::uint8_t> make_die(int shape) {
  const DieShape& die = SHAPES.at(static_cast<std::size_t>(shape));
  std::vector<std::uint8_t> pixels(DIE_SIZE * DIE_SIZE);
  for (int y = 0; y < DIE_SIZE; ++y) {
    for (int x = 0; x < DIE_SIZE; ++x) {
      pixels[y * DIE_SIZE + x] = label(owner(die, x - BORDER + 0.5, y - BORDER + 0.5));
    }
  }
  return pixels;
}

}  // namespace mkassets
