#include "shell/WallpaperSetting.h"

#include <cerrno>
#include <cstdio>

#include "backend/Backend.h"
#include "kernel/PathMapper.h"
#include "kernel/RegistryStore.h"
#include "shell/DesktopWallpaper.h"
#include "win32/kernel.h"
#include "win32/registry.h"

namespace plat {
namespace {

constexpr std::string_view DESKTOP_KEY = "HKEY_CURRENT_USER\\Control Panel\\Desktop";

std::string text_value(std::string_view name) {
  auto value = RegistryStore::instance().value(DESKTOP_KEY, name);
  if (!value || value->type != REG_SZ) return {};
  return value->data.substr(0, value->data.find('\0'));
}

}  // namespace

Outcome<void> set_desk_wallpaper(std::string_view windows_name, bool keep_in_profile) {
  WallpaperRequest request;
  if (!windows_name.empty()) {
    auto posix = to_posix_path(windows_name);
    if (posix.is_error()) return Win32Failure{ERROR_FILE_NOT_FOUND};
    request.file = posix.release_value();
  }
  request.tiled = text_value("TileWallpaper") == "1";
  auto applied = backend().set_desktop_wallpaper(request);
  if (applied.is_error()) {
    // Setting "none" is only the first half of setting a picture: the player hears of it once,
    // when the picture itself is refused.
    if (!request.file.empty())
      std::fprintf(stderr, "%s: the desktop wallpaper stays as it was: %s\n", program_invocation_short_name,
                 applied.error().detail.c_str());
    return Win32Failure{applied.error().code == ErrorCode::Unsupported ? ERROR_NOT_SUPPORTED : ERROR_ACCESS_DENIED};
  }
  if (!keep_in_profile) return {};
  std::string value(windows_name);
  value += '\0';
  return RegistryStore::instance().set_value(DESKTOP_KEY, "Wallpaper", REG_SZ, value);
}

std::string desk_wallpaper() { return text_value("Wallpaper"); }

}  // namespace plat
