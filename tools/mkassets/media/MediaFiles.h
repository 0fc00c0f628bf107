#pragma once
// Small file helpers shared by the media writers: every writer creates its folder under the run
// folder and writes whole files, reporting failures as text for the tool's error line.

#include <cstdint>
#include <string>
#include <vector>

namespace mkassets {

// Creates `path` and its parents; true when the folder exists afterwards.
bool make_folder(const std::string& path, std::string* error);

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace mkassets
