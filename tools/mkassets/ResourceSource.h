#pragma once
// Writes the executable's resources as a C++ source: the string table (Windows-1252), the two WAVE
// sounds, the colour cursors and the start-up error dialog, defining
// `const plat::res::ResourceTable& velmora_program_resources()`.

#include <string>

#include "Texts.h"

namespace mkassets::ui {

// `strings` maps ids to UTF-8 texts. False with a message when a text has no Windows-1252 form or
// the file cannot be written.
bool write_resource_source(const std::string& path, const TextTable& strings, std::string* error);

}  // namespace mkassets::ui
