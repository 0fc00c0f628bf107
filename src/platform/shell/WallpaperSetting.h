#pragma once
// The wallpaper as the program sees it: SPI_SETDESKWALLPAPER with a Windows-style file name (empty:
// none), shown as the TileWallpaper value of the current user's "Control Panel\Desktop" key asks,
// and on request kept as that key's Wallpaper value, which SPI_GETDESKWALLPAPER reads back. The
// picture reaches the desktop through the backend (the real desktop, or the headless recorder).

#include <string>
#include <string_view>

#include "kernel/Outcome.h"

namespace plat {

// ERROR_FILE_NOT_FOUND for a file that does not exist; ERROR_NOT_SUPPORTED on a desktop the layer
// cannot set; ERROR_ACCESS_DENIED when the desktop refused. Nothing is kept unless it was applied.
Outcome<void> set_desk_wallpaper(std::string_view windows_name, bool keep_in_profile);
// The Wallpaper value kept last ("" when none).
std::string desk_wallpaper();

}  // namespace plat
