#pragma once
// Files of this process's own beside the files it replaces. A temporary gets a unique name in the
// target's folder (so the rename over the target stays one step on one disk, and two copies of the
// program never write into one temporary) and is locked (flock) for as long as its descriptor is open.
// The lock is what tells a live write from a dead one: a temporary whose lock can be taken was left by
// a write that never finished (a kill, a power cut), and the next write of the same kind in that folder
// removes it. Names are stem + six letters or digits + ".tmp".

#include <sys/types.h>

#include <string>

#include "kernel/Descriptor.h"
#include "kernel/Outcome.h"

namespace plat {

struct TemporaryFile {
  Descriptor file;
  std::string path;
};

// A new, empty, locked temporary with `mode` (before the umask); dead temporaries of the same stem in
// that folder are removed first.
Outcome<TemporaryFile> create_temporary(const std::string& posix_folder, const std::string& stem, mode_t mode);
// Removes the temporaries of `stem` in the folder that no live write holds.
void remove_dead_temporaries(const std::string& posix_folder, const std::string& stem);

// Temporaries handed to the program by name (GetTempFileName) stay locked by the layer until the
// program renames or deletes them, or the process ends.
void hold_temporary(TemporaryFile temporary);
// After a rename or a delete of `posix_path`: its lock is let go.
void release_temporary(const std::string& posix_path);

}  // namespace plat
