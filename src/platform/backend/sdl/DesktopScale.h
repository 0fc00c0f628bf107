#pragma once
// The interface scale: how many display pixels, across and down, one screen pixel of the program
// takes. The player's choice (--scale N, kept in the ini file for the next runs) comes first; then
// what the desktop says: the compositor's output scale (Wayland), GDK_SCALE, or a display of at least
// 192 dots per inch (Xft.dpi, else the monitor's own). The layout is drawn for 800 x 600 and more, so
// a kept or detected scale never leaves less than that.

#include <optional>

namespace plat {

// What the desktop tells about its scale.
struct DesktopClues {
  int pixel_ratio = 1;             // window pixels per window unit (the compositor's output scale)
  const char* gdk_scale = nullptr;  // the GDK_SCALE variable
  float dpi = 0;                    // the display's horizontal dots per inch, 0 if unknown
};

constexpr int MAX_SCALE = 8;

int desktop_scale(const DesktopClues& clues);

// Xft.dpi from the X server's resource database (its RESOURCE_MANAGER text), 0 where it is not set.
float xft_dpi(const char* resources);

// The largest scale up to `wanted` that leaves the program at least 800 x 600 of a display of
// width x height pixels (at least 1).
int fitted_scale(int wanted, int width, int height);

// The scale kept in the ini file, if any; a --scale of the command line replaces it (auto forgets it).
std::optional<int> kept_scale();
void keep_scale(std::optional<int> scale);

}  // namespace plat
