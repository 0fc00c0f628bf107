#pragma once
// The desktop's file chooser for an open dialog: the desktop portal's chooser when the session bus
// has one, else the chooser program of the desktop (kdialog on KDE, zenity elsewhere, the other one
// when the first is missing), started directly with its arguments as arguments, never through a
// shell. The dialog is modal: the call returns when the player has chosen or cancelled.

#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace plat {

struct ChooserRequest {
  std::string title;                  // UTF-8
  std::string folder;                 // POSIX folder offered first; empty for the chooser's own
  std::string filter_name;            // UTF-8, e.g. "Pictures"
  std::vector<std::string> patterns;  // e.g. "*.png"
};

enum class ChooserProgram { Zenity, KDialog };

// The programs to try, in order, for the desktop named by XDG_CURRENT_DESKTOP.
std::vector<ChooserProgram> chooser_order(const char* current_desktop);
std::vector<std::string> chooser_command(ChooserProgram program, const ChooserRequest& request);

// The chosen file's POSIX path, nullopt when the player cancelled; NotFound when no chooser is
// installed, another error when the chooser failed.
Result<std::optional<std::string>> run_file_chooser(const ChooserRequest& request);

// The player's pictures folder: XDG_PICTURES_DIR from the environment or from user-dirs.dirs,
// else the home folder.
std::string pictures_folder();

}  // namespace plat
