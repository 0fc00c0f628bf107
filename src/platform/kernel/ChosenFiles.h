#pragma once
// Files the player picked in the desktop's chooser whose real path the program cannot spell: a
// character outside Windows-1252, or one a Windows name cannot hold (the ':' of a screenshot's time,
// '?', '"', ...). Each is handed to the program as a stand-in path on the POSIX drive, those
// characters replaced by '_', and the path mapper reads the stand-in as the real file for as long as
// the program runs. A stand-in names no other existing file.

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The Windows path ("Z:\...", Windows-1252) the program is handed for a chosen POSIX path: the path
// itself where the program can spell it, else its stand-in.
std::string spell_chosen_file(const std::string& posix);

// The real file behind a stand-in the program was handed, when `windows_path` is one.
std::optional<std::string> chosen_file(std::string_view windows_path);

}  // namespace plat
