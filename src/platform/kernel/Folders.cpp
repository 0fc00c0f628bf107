#include "kernel/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace plat {
namespace {

std::string executable_folder() {
  std::string buffer(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0) return ".";
  buffer.resize(static_cast<std::size_t>(length));
  auto slash = buffer.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return buffer.substr(0, slash);
}

// The build writes the run folder around the executable; an installed copy keeps the executable in
// <prefix>/bin and the run folder's data in <prefix>/share/velmora.
void find_program_folder(const std::string& executable, Folders* folders) {
  auto holds_archive = [](const std::string& folder) { return ::access((folder + "/Velmora.rf").c_str(), F_OK) == 0; };
  folders->program = executable;
  if (holds_archive(executable)) return;
  auto slash = executable.rfind('/');
  std::string installed = executable.substr(0, slash == std::string::npos ? 0 : slash) + "/share/velmora";
  if (!holds_archive(installed)) return;
  folders->program = installed;
  folders->installed = true;
}

std::string home_folder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/tmp";
}

// XDG base directories must be absolute; anything else is ignored, as the XDG rules say.
std::string xdg_folder(const char* variable, const char* fallback_below_home) {
  const char* value = std::getenv(variable);
  std::string base = (value && value[0] == '/') ? std::string(value) : home_folder() + fallback_below_home;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/velmora";
}

// Never destroyed: paths are mapped before main and by the destructors of the program's statics.
Folders& storage() {
  static Folders* folders = new Folders(default_folders());
  return *folders;
}

}  // namespace

Folders default_folders() {
  Folders defaults{"", xdg_folder("XDG_CONFIG_HOME", "/.config"), xdg_folder("XDG_DATA_HOME", "/.local/share")};
  find_program_folder(executable_folder(), &defaults);
  return defaults;
}

const Folders& folders() { return storage(); }

void set_folders(const Folders& folders) { storage() = folders; }

}  // namespace plat
