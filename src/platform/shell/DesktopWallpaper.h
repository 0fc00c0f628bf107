#pragma once
// The desktop's own wallpaper setting, for SystemParametersInfo(SPI_SETDESKWALLPAPER): the desktop
// of the session is told from XDG_CURRENT_DESKTOP and set through its own tool, each started
// directly with a bounded wait and its exit status checked.
//
//   GNOME and relatives   gsettings org.gnome.desktop.background picture-uri (and picture-uri-dark
//                         where the schema has it), picture-options
//   Cinnamon              gsettings org.cinnamon.desktop.background picture-uri, picture-options
//   MATE                  gsettings org.mate.background picture-filename (a path), picture-options
//   XFCE                  xfconf-query on every /backdrop/screen*/monitor*/workspace*/last-image and
//                         its image-style
//   KDE                   plasma-apply-wallpaperimage FILE
//   anything else         nothing: the file is all the program can give
//
// The gsettings desktops keep their settings through dconf, which cannot save without the session
// bus yet answers success: the bus is required first (DBUS_SESSION_BUS_ADDRESS, or
// $XDG_RUNTIME_DIR/bus), and every value is read back after it was set.

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace plat {

struct WallpaperRequest {
  std::string file;  // POSIX path; empty = no wallpaper
  bool tiled = false;  // TileWallpaper "1"; otherwise the whole picture, in proportion ('scaled')
  bool operator==(const WallpaperRequest&) const = default;
};

enum class Desktop { Gnome, Cinnamon, Mate, Xfce, Kde, Other };

// From a value of XDG_CURRENT_DESKTOP: a colon-separated list, the first known name deciding.
Desktop desktop_from(std::string_view current_desktop);

// Sets the wallpaper of this session's desktop. Unsupported for a desktop the layer does not know.
Result<void> apply_desktop_wallpaper(const WallpaperRequest& request);

// file:// address of an absolute path, every byte outside the unreserved set and "/" percent-encoded.
std::string file_uri(std::string_view posix_path);

}  // namespace plat
