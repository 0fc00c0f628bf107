#pragma once
// The automation script's vocabulary, in one table that the parser reads and the help text and the
// manual page print, so that what is documented is what is accepted.

#include <span>

#include "automation/Script.h"

namespace plat::automation {

struct ScriptCommandInfo {
  const char* name;
  Command::Kind kind;
  const char* arguments;  // as the help shows them; empty when none
  const char* meaning;
};

struct ScriptKeyName {
  const char* name;
  int virtual_key;
};

std::span<const ScriptCommandInfo> script_commands();
// The keys `keydown` and `keyup` know by name (matched without case).
std::span<const ScriptKeyName> script_key_names();

}  // namespace plat::automation
