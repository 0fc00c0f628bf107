#pragma once
// Small files read and written in one piece (the settings files).
//
// Reading never blocks and never takes more than a bound: only a regular file is read (a FIFO, a
// device or a folder of that name is refused without waiting on it), and a file larger than
// `max_bytes` is refused rather than loaded. Writing replaces the file whole or not at all: the bytes
// go to a temporary file in the same folder, which is flushed to the disk and then renamed over the
// old one, so a crash leaves either the old contents or the new. The temporary is the writer's own
// (TemporaryFile.h), so two copies of the program writing at once each put a whole file in place. A
// symbolic link is followed: the file it names is replaced and the link stays.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "kernel/Outcome.h"

namespace plat {

// ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED (not a regular file, not readable), ERROR_INVALID_DATA
// (larger than max_bytes), ERROR_READ_FAULT.
Outcome<std::string> read_whole_file(const std::string& posix_path, std::size_t max_bytes);
// The new file gets `mode` (before the umask). Failures leave the old file as it was and no
// temporary file behind.
Outcome<void> replace_whole_file(const std::string& posix_path, std::string_view bytes, mode_t mode);

// The folder part of a POSIX path ("." for a bare name, "/" for a file in the root).
std::string folder_of(const std::string& path);

}  // namespace plat
