#pragma once
// The illustrations of the help pages, drawn with cairo and saved as PNG next to each page:
// a map of the main screen, the first pictures on offer, two pieces joining, and a box.

#include <string>

namespace mkassets {

// Writes every illustration into `folder`; the names are the ones the pages refer to.
bool write_help_pictures(const std::string& assets_dir, const std::string& folder, std::string* error);

}  // namespace mkassets
