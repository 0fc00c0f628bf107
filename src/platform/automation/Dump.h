#pragma once
// The `dump` command: one JSON object describing the run. The layer writes "screen", "time_ms",
// "windows" (the top-level windows, topmost first), "focus" and "capture", read through the same
// Win32 calls the program uses; the program adds its own keys through a provider (plat/automation.h).

#include <string>

#include "base/Result.h"
#include "plat/automation.h"

namespace plat::automation {

std::string dump_json();
Result<void> write_dump(const std::string& path);

}  // namespace plat::automation
