#pragma once
// One PNG that shows every archive record with its id, and the run folder's pictures and a frame of
// each clip where they exist, for reviewing the whole look at once.

#include <string>
#include <vector>

#include "ArchiveWriter.h"

namespace mkassets::ui {

bool write_contact_sheet(const std::string& path, const std::vector<rfpack::Record>& records,
                         const std::string& game_dir, std::string* error);

}  // namespace mkassets::ui
