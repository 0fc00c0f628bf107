#include "backend/Backend.h"

#include "shell/DesktopWallpaper.h"
#include "mixer/SystemMixer.h"
#include "shell/ShellOpen.h"
#include "sound/TrackOutput.h"
#include "win32/user.h"

namespace plat {
namespace {
std::unique_ptr<Backend>& slot() {
  // A local static is built at the first call, so the slot is ready even when another file's
  // static initialisation asks for the backend.
  static std::unique_ptr<Backend> current;
  return current;
}
}  // namespace

Backend& backend() {
  auto& current = slot();
  if (!current)
    current = run_config().backend == BackendKind::Headless ? create_headless_backend() : create_sdl_backend();
  return *current;
}

Result<void> Backend::shell_open(const std::vector<std::string>& argv) { return spawn_detached(argv); }

namespace {

// Climbs the owner chain, so an active dialog leads to the window that owns it; null when there is
// no window.
HWND main_window() {
  HWND hwnd = GetActiveWindow();
  if (!hwnd) hwnd = GetTopWindow(nullptr);
  while (hwnd && GetWindow(hwnd, GW_OWNER)) hwnd = GetWindow(hwnd, GW_OWNER);
  return hwnd;
}

}  // namespace

void Backend::minimize_main_window() {
  if (HWND main = main_window(); main && !IsIconic(main)) ShowWindow(main, SW_MINIMIZE);
}

void Backend::restore_main_window() {
  if (HWND main = main_window(); main && IsIconic(main)) ShowWindow(main, SW_RESTORE);
}

std::unique_ptr<TrackOutput> AudioOutput::open_track_output() { return nullptr; }

Result<void> Backend::set_desktop_wallpaper(const WallpaperRequest& request) {
  return apply_desktop_wallpaper(request);
}
std::unique_ptr<mixer::SystemMixer> Backend::open_system_mixer() { return std::make_unique<mixer::SystemMixer>(); }

void install_backend(std::unique_ptr<Backend> backend) { slot() = std::move(backend); }

}  // namespace plat
