#pragma once
// The virtual drive behind every Windows-style path the program uses.
//
//   C:\VELMORA\...  the program folder (folders().program); relative paths start here, it being the
//                   program's current directory
//   C:\WINDOWS\...  the player's own folder (folders().user_config), created when first used
//   C:\APPDATA\...  the player's data folder (folders().user_data), created when first used
//   Z:\...          the POSIX root
//
// Both separators are accepted; ".." and "." are folded away as Windows does, textually. Paths arrive
// as Windows-1252 bytes and are at most MAX_PATH (260) bytes long. Each component is matched without
// regard to case against the real entries (an exact match first, else the first match in byte order);
// a new entry gets the case the program gave. Names are UTF-8 on disk.
//
// When the program folder is not writable (an installed copy), whatever the program writes under
// C:\VELMORA\ goes to the same relative place below folders().user_data, folders created as needed;
// reading looks there first, and listings merge both (user-data entries win on equal names). Writing
// is detected with access(W_OK); root can write everywhere, so tests force the read-only case with
// set_program_folder_read_only_for_testing.

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "kernel/Outcome.h"

namespace plat {

// For readers outside the kernel (shell open, MCI files, fonts): the POSIX path of an existing file or
// folder. NotFound when it does not exist, InvalidArgument when the path is malformed or too long.
Result<std::string> to_posix_path(std::string_view windows_path);
// Where a file of that name is written: the existing entry, or a new name in an existing folder
// (under redirection, the user-data place, its folders created). NotFound when the folder is missing.
Result<std::string> to_posix_path_for_write(std::string_view windows_path);

struct MappedPath {
  std::string posix;  // the existing entry, or where a new one goes
  bool exists = false;
  bool is_directory = false;
  // Found in the program folder while that folder is read-only: not to be changed in place.
  bool in_read_only_folder = false;
  // Writing under redirection: the program-folder file that `posix` (its user-data place) shadows.
  // A writer that keeps the contents copies it there first.
  std::string shadowed;
};

// Failures: ERROR_FILENAME_EXCED_RANGE, ERROR_INVALID_NAME, ERROR_PATH_NOT_FOUND, ERROR_FILE_NOT_FOUND.
Outcome<MappedPath> map_existing(std::string_view windows_path);
// The parent folder must exist (ERROR_PATH_NOT_FOUND otherwise); the leaf may or may not.
Outcome<MappedPath> map_for_write(std::string_view windows_path);

struct MappedFolder {
  std::vector<std::string> posix;  // the real folders to list, the user-data one first
  bool drive_root = false;         // a drive's root lists no "." and ".."
};
// The empty path is the current directory.
Outcome<MappedFolder> map_folder(std::string_view windows_folder);

// Splits "folder\pattern" (either separator, or "C:pattern") into the folder part and the last component.
struct SplitPath {
  std::string_view folder;
  std::string_view leaf;
};
SplitPath split_last_component(std::string_view windows_path);

bool program_folder_writable();
void set_program_folder_read_only_for_testing(bool read_only);

}  // namespace plat
