#include "kernel/OpenFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "kernel/FileOperations.h"
#include "kernel/PathMapper.h"
#include "win32/kernel.h"

namespace plat {

OpenFiles& OpenFiles::instance() {
  static OpenFiles* files = new OpenFiles;
  return *files;
}

Outcome<void> OpenFiles::check_sharing(const struct stat& file, DWORD access, DWORD share) const {
  // Openers without read or write access take no part in sharing, either way.
  if (access == 0) return {};
  bool conflict = false;
  m_files.for_each([&](void*, const OpenFile& open) {
    if (open.access() == 0 || !open.is_same_file(file.st_dev, file.st_ino)) return;
    if ((access & GENERIC_READ) && !(open.share() & FILE_SHARE_READ)) conflict = true;
    if ((access & GENERIC_WRITE) && !(open.share() & FILE_SHARE_WRITE)) conflict = true;
    if ((open.access() & GENERIC_READ) && !(share & FILE_SHARE_READ)) conflict = true;
    if ((open.access() & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) conflict = true;
  });
  if (conflict) return Win32Failure{ERROR_SHARING_VIOLATION};
  return {};
}

Outcome<void> OpenFiles::check_deletable(const struct stat& file) const {
  bool conflict = false;
  m_files.for_each([&](void*, const OpenFile& open) {
    if (open.access() != 0 && open.is_same_file(file.st_dev, file.st_ino) && !(open.share() & FILE_SHARE_DELETE))
      conflict = true;
  });
  if (conflict) return Win32Failure{ERROR_SHARING_VIOLATION};
  return {};
}

Outcome<OpenFiles::Opened> OpenFiles::open(std::string_view windows_name, DWORD access, DWORD share,
                                           DWORD disposition) {
  access &= GENERIC_READ | GENERIC_WRITE;
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) return Win32Failure{ERROR_INVALID_PARAMETER};
  if (disposition == TRUNCATE_EXISTING && !(access & GENERIC_WRITE)) return Win32Failure{ERROR_INVALID_PARAMETER};
  bool may_create = disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING;
  bool writes = (access & GENERIC_WRITE) || may_create || disposition == TRUNCATE_EXISTING;

  auto mapped_outcome = writes ? map_for_write(windows_name) : map_existing(windows_name);
  if (mapped_outcome.failed()) return Win32Failure{mapped_outcome.error()};
  MappedPath& mapped = mapped_outcome.value();
  if (mapped.exists && mapped.is_directory) return Win32Failure{ERROR_ACCESS_DENIED};
  if (!mapped.exists && !may_create) return Win32Failure{ERROR_FILE_NOT_FOUND};
  if (mapped.exists && disposition == CREATE_NEW) return Win32Failure{ERROR_FILE_EXISTS};

  bool truncate = mapped.exists && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING);
  bool modifies = (access & GENERIC_WRITE) || truncate;
  // The file as it stands, wherever it lives: a shadowed original counts as the file itself.
  std::string target = mapped.posix;
  if (mapped.exists) {
    const std::string& current = mapped.shadowed.empty() ? mapped.posix : mapped.shadowed;
    struct stat st {};
    if (::stat(current.c_str(), &st) != 0) return Win32Failure{win32_error_from_errno(errno, ERROR_ACCESS_DENIED)};
    // A shadowed original's permissions are the installation's, not a read-only attribute the player
    // gave it: its copy is the player's to change.
    bool read_only = mapped.shadowed.empty() && is_read_only(st);
    if (modifies && read_only) return Win32Failure{ERROR_ACCESS_DENIED};
    auto shared = check_sharing(st, access, share);
    if (shared.failed()) return Win32Failure{shared.error()};
    if (!mapped.shadowed.empty()) {
      if (!modifies) {
        target = mapped.shadowed;
      } else if (!truncate) {
        auto copied = copy_contents(mapped.shadowed, mapped.posix, true);
        if (copied.failed()) return Win32Failure{copied.error()};
      }
    }
  }

  bool reads = access & GENERIC_READ;
  bool creates_copy = !mapped.shadowed.empty() && target == mapped.posix;
  int flags = O_CLOEXEC | ((access & GENERIC_WRITE) || truncate ? (reads ? O_RDWR : O_WRONLY) : O_RDONLY);
  if (truncate) flags |= O_TRUNC;
  if (may_create || creates_copy) flags |= O_CREAT;
  if (disposition == CREATE_NEW) flags |= O_EXCL;
  // Only regular files: a FIFO, device or socket under a file's name is refused. O_NONBLOCK keeps the
  // open itself from waiting for a FIFO's writer; the descriptor blocks as usual once it is known to
  // be a plain file.
  int fd = ::open(target.c_str(), flags | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) return Win32Failure{win32_error_from_errno(errno, ERROR_ACCESS_DENIED)};
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return Win32Failure{ERROR_ACCESS_DENIED};
  }
  HANDLE handle = m_files.add(std::make_unique<OpenFile>(fd, access, share));
  return Opened{handle, mapped.exists};
}

}  // namespace plat
