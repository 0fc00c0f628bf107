#pragma once
// The `dump` command: one JSON object describing the run. The layer writes "screen", "time_ms",
// "windows" (the top-level windows, topmost first), "focus" and "capture", read through the same
// Win32 calls the program uses; the program adds its own keys through a provider.

#include <functional>
#include <string>

#include "automation/JsonWriter.h"
#include "base/Result.h"

namespace plat::automation {

// Called for every dump inside the top-level object, after the layer's keys: write key/value pairs.
using DumpProvider = std::function<void(JsonWriter&)>;
void add_dump_provider(DumpProvider provider);

std::string dump_json();
Result<void> write_dump(const std::string& path);

}  // namespace plat::automation
