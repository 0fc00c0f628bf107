#pragma once
// An exclusive advisory lock (flock) on the folder holding a file, held while the object lives; other
// holders, in this process or another copy of the program, wait. A read-modify-write of a file that
// other copies change too (the settings, the registry) holds it from the read to the rename, so no
// copy's change is lost to another's. Where the file system keeps no locks, nothing is held.

#include <string>

#include "kernel/Descriptor.h"

namespace plat {

class FolderLock {
 public:
  explicit FolderLock(const std::string& posix_file);

 private:
  Descriptor m_folder;
};

}  // namespace plat
