#pragma once
// The raster engine: block transfers with ternary raster operations, nearest-neighbour stretching,
// pen and brush fills with binary raster operations, and text coverage. Every operation translates
// to the surface, clips, returns when nothing is left, then loops over rows. Each keeps a simple
// per-pixel reference path beside its row loops; the tests run both on random cases and compare.
//
// Raster operations work on the destination's stored values, as the display hardware did: on a
// true-colour surface on the colour bits, on an indexed surface on the indices.

#include <cstdint>
#include <optional>

#include "gdi/Surface.h"
#include "gfx/Region.h"
#include "win32/types.h"

namespace plat {

// Where a DC draws: a surface, where the DC's (0, 0) lies on it, and the clip in surface coordinates
// (already within the surface). Drawing on the screen framebuffer damages what it changed.
struct DrawTarget {
  Surface* surface = nullptr;
  Point origin;
  Region clip;
  bool on_screen = false;
};

enum class RasterPath { Fast, Reference };

bool rop_uses_source(DWORD rop);
bool rop_uses_pattern(DWORD rop);

// Unscaled transfer onto `dst_rect` (DC coordinates) from the rectangle of the same size at `src_pos`
// of `source` (its own coordinates; null when the operation needs no source). Source pixels outside
// the source are skipped, and source and destination stay aligned. `pattern` is the brush colour as
// 0x00RRGGBB, or none for the null brush, with which pattern operations draw nothing.
void bit_blt(DrawTarget& dst, const Rect& dst_rect, const Surface* source, Point src_pos, DWORD rop,
             std::optional<std::uint32_t> pattern, RasterPath path = RasterPath::Fast);

// Nearest-neighbour stretch of the source rectangle (sx, sy, sw, sh) onto (x, y, w, h) in DC
// coordinates. A negative size covers [x + w, x), mirrored when the other side's sign differs. Each
// destination pixel takes the source pixel under its centre; those falling outside are skipped.
void stretch_blt(DrawTarget& dst, int x, int y, int w, int h, const Surface& source, int sx, int sy, int sw, int sh,
                 DWORD rop, std::optional<std::uint32_t> pattern, RasterPath path = RasterPath::Fast);

// Every pixel of `area` (DC coordinates) once, combined with `rgb` by a binary raster operation.
void fill_region(DrawTarget& dst, const Region& area, std::uint32_t rgb, int rop2, RasterPath path = RasterPath::Fast);
// Single pixels (DC coordinates), each combined with `rgb` by a binary raster operation.
void plot_points(DrawTarget& dst, const Point* points, std::size_t count, std::uint32_t rgb, int rop2);

// Blends `rgb` through an 8-bit coverage mask whose top-left is at (x, y) in DC coordinates, within
// `limit` (DC coordinates) when given. Indexed surfaces take the colour where coverage is half or more.
void draw_coverage(DrawTarget& dst, int x, int y, const std::uint8_t* mask, int pitch, int w, int h, std::uint32_t rgb,
                   const Rect* limit);

}  // namespace plat
