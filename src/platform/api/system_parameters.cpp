// SystemParametersInfo: the desktop wallpaper, set and read.

#include <algorithm>
#include <cstring>
#include <string>

#include "shell/WallpaperSetting.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

BOOL get_wallpaper(char* buffer, UINT size) {
  if (!buffer || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string current = plat::desk_wallpaper();
  // One byte is kept for the terminator and a longer path is cut without an error: 12 characters
  // into a buffer of 8 leave 7.
  const std::size_t n = std::min<std::size_t>(current.size(), size - 1);
  std::memcpy(buffer, current.data(), n);
  buffer[n] = '\0';
  return TRUE;
}

}  // namespace

BOOL SystemParametersInfo(UINT action, UINT ui_param, PVOID pv_param, UINT win_ini) {
  switch (action) {
    case SPI_SETDESKWALLPAPER: {
      auto done = plat::set_desk_wallpaper(pv_param ? static_cast<const char*>(pv_param) : "",
                                           (win_ini & SPIF_UPDATEINIFILE) != 0);
      if (!done.failed()) return TRUE;
      SetLastError(done.error());
      return FALSE;
    }
    case SPI_GETDESKWALLPAPER:
      return get_wallpaper(static_cast<char*>(pv_param), ui_param);
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
}
