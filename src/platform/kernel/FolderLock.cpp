#include "kernel/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "kernel/WholeFile.h"

namespace plat {

FolderLock::FolderLock(const std::string& posix_file)
    : m_folder(::open(folder_of(posix_file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  while (m_folder.get() >= 0 && ::flock(m_folder.get(), LOCK_EX) != 0 && errno == EINTR) {
  }
}

}  // namespace plat
