#pragma once
// What ShellExecuteEx "open" does with a name: which command it starts, with which arguments.
// Resolving is separate from starting, so both backends agree on the command and the headless one
// can record it instead of starting anything.

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace plat {

// argv of the command that opens `target` (a Windows-style path or a scheme://address), with
// `parameters` for a program that is started itself.
Result<std::vector<std::string>> shell_open_command(std::string_view target, std::string_view parameters);

// Starts argv detached from this process (never through a shell); the child is not waited for.
Result<void> spawn_detached(const std::vector<std::string>& argv);

}  // namespace plat
