#pragma once
// Draws every record of the archive layout and packs them for Velmora.rf.

#include <string>
#include <vector>

#include "ArchiveWriter.h"
#include "InterfaceArt.h"

namespace mkassets::ui {

// All records in the order of the layout table (each id once); false with a message when one
// cannot be drawn.
bool build_records(const ArtContext& context, std::vector<rfpack::Record>* records, std::string* error);

}  // namespace mkassets::ui
