#pragma once
// The seam between the window manager and GDI for DCs of windows.
//
// GDI owns device contexts; the window manager owns the window tree. A window DC draws into the
// screen framebuffer at the window's origin, clipped to the window's visible region (and, between
// BeginPaint and EndPaint, to the update region). GDI asks the window manager for the geometry each
// time it draws, re-using its cached answer while window_geometry_epoch() is unchanged.

#include <cstdint>

#include "gfx/Region.h"
#include "win32/types.h"

namespace plat {

// --- implemented by the window manager
struct WindowDcGeometry {
  bool valid = false;  // false once the window is gone: drawing does nothing
  Point origin;        // screen position of the DC's (0, 0)
  Region visible;      // screen coordinates
};
WindowDcGeometry window_dc_geometry(HWND hwnd, bool whole_window);
std::uint64_t window_geometry_epoch();

// --- implemented by GDI
// A new DC for the window (GetDC, BeginPaint, or the class DC of a CS_OWNDC window).
HDC create_window_dc(HWND hwnd, bool whole_window);
// Between BeginPaint and EndPaint: drawing is further clipped to `region` (screen coordinates);
// null restores the whole visible region.
void set_window_dc_paint_clip(HDC dc, const Region* region);
// ReleaseDC of a common DC / destruction of a window's own DC.
void destroy_window_dc(HDC dc);
// A common DC handed out again starts from default attributes (a CS_OWNDC DC keeps them).
void reset_dc_attributes(HDC dc);

}  // namespace plat
