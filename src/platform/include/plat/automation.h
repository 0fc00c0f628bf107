#pragma once
// What the program gives and takes of the automation mode: providers that write its own keys into
// every `dump`, after the layer's keys, and the layer's state those keys report. The layer's only
// public interface beside the Win32 surface; like that surface, it carries no library's type.

#include <functional>

#include "plat/JsonWriter.h"
#include "win32/types.h"

namespace plat::automation {

// Called for every dump inside the top-level object: writes key/value pairs.
using DumpProvider = std::function<void(JsonWriter&)>;
void add_dump_provider(DumpProvider provider);

// The number of the frame the open clip device `device` shows (0 = the first), or -1 when no clip
// device of that id is open or it has drawn no frame yet.
int shown_video_frame(UINT device);

}  // namespace plat::automation
