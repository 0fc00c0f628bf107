#pragma once
// Opening a file that the program only reads (a track, a clip, a script, a settings file). Only a
// regular file is opened: a FIFO under that name is refused without waiting for a writer, a device
// or a folder is refused too. The descriptor is close-on-exec, so no program the game starts holds
// it, and it blocks as usual once it is known to be a plain file.

#include <string>

namespace plat {

// The descriptor, or -1 with errno: the open's own, EISDIR for a folder, EINVAL for any other file
// that is not a regular one.
int open_regular_file(const std::string& posix_path);

}  // namespace plat
