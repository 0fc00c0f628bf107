#pragma once
// The real folders behind the virtual drive: C:\VELMORA\ is `program` (the run folder), C:\WINDOWS\ is
// `user_config` (the player's own folder: the ini file, the wallpaper copy), and `user_data` receives
// what the program writes under C:\VELMORA\ when the program folder is read-only (and is searched
// first when reading and listing). Defaults: the executable's folder (or, for an
// installed copy, <prefix>/share/velmora beside its bin folder), $XDG_CONFIG_HOME/velmora and
// $XDG_DATA_HOME/velmora. Tests point them at sandboxes.

#include <string>

namespace plat {

struct Folders {
  std::string program;      // POSIX paths, no trailing slash
  std::string user_config;
  std::string user_data;
  // An installed copy: its program folder belongs to the system and is never written, whoever runs it.
  bool installed = false;
};

const Folders& folders();
void set_folders(const Folders& folders);
// The defaults, read from the environment at the call.
Folders default_folders();

}  // namespace plat
