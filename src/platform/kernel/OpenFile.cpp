#include "kernel/OpenFile.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "win32/kernel.h"

namespace plat {

// Takes ownership of fd, which the destructor closes. If fstat fails, device and inode stay 0.
OpenFile::OpenFile(int fd, DWORD access, DWORD share) : m_fd(fd), m_access(access), m_share(share) {
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    m_device = st.st_dev;
    m_inode = st.st_ino;
  }
}

OpenFile::~OpenFile() { ::close(m_fd); }

Outcome<DWORD> OpenFile::read(void* buffer, DWORD count) {
  if (!(m_access & GENERIC_READ)) return Win32Failure{ERROR_ACCESS_DENIED};
  DWORD done = 0;
  // One ::read may deliver less than asked, so it repeats until count is reached or the file ends:
  // asked for 10 with 6 left, it gets 6, then 0, and returns 6.
  while (done < count) {
    ssize_t n = ::read(m_fd, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Win32Failure{win32_error_from_errno(errno, ERROR_READ_FAULT)};
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  return done;
}

Outcome<DWORD> OpenFile::write(const void* buffer, DWORD count, DWORD& written) {
  written = 0;
  if (!(m_access & GENERIC_WRITE)) return Win32Failure{ERROR_ACCESS_DENIED};
  while (written < count) {
    ssize_t n = ::write(m_fd, static_cast<const char*>(buffer) + written, count - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Win32Failure{win32_error_from_errno(errno, ERROR_WRITE_FAULT)};
    written += static_cast<DWORD>(n);
  }
  return written;
}

Outcome<std::uint64_t> OpenFile::seek(std::int64_t offset, DWORD method, std::uint64_t largest) {
  std::int64_t base = 0;
  if (method == FILE_CURRENT) {
    base = ::lseek(m_fd, 0, SEEK_CUR);
  } else if (method == FILE_END) {
    auto end = size();
    if (end.failed()) return Win32Failure{end.error()};
    base = static_cast<std::int64_t>(end.value());
  } else if (method != FILE_BEGIN) {
    return Win32Failure{ERROR_INVALID_PARAMETER};
  }
  // A negative base here means the lseek above failed, so errno still describes that call.
  if (base < 0) return Win32Failure{win32_error_from_errno(errno, ERROR_INVALID_PARAMETER)};
  std::int64_t target = 0;
  // In a file of 100 bytes, FILE_END with -30 gives 70, while -130 gives -30 and
  // ERROR_NEGATIVE_SEEK. The position moves only after all checks pass.
  if (__builtin_add_overflow(base, offset, &target)) return Win32Failure{ERROR_INVALID_PARAMETER};
  if (target < 0) return Win32Failure{ERROR_NEGATIVE_SEEK};
  if (static_cast<std::uint64_t>(target) > largest) return Win32Failure{ERROR_INVALID_PARAMETER};
  if (::lseek(m_fd, target, SEEK_SET) < 0) return Win32Failure{win32_error_from_errno(errno, ERROR_INVALID_PARAMETER)};
  return static_cast<std::uint64_t>(target);
}

Outcome<std::uint64_t> OpenFile::size() const {
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) return Win32Failure{win32_error_from_errno(errno, ERROR_INVALID_HANDLE)};
  return static_cast<std::uint64_t>(st.st_size);
}

Outcome<void> OpenFile::flush() {
  if (!(m_access & GENERIC_WRITE)) return Win32Failure{ERROR_ACCESS_DENIED};
  if (::fsync(m_fd) != 0) return Win32Failure{win32_error_from_errno(errno, ERROR_WRITE_FAULT)};
  return {};
}

Outcome<void> OpenFile::lock(bool exclusive, bool wait) {
  const int operation = (exclusive ? LOCK_EX : LOCK_SH) | (wait ? 0 : LOCK_NB);
  for (;;) {
    if (::flock(m_fd, operation) == 0) return {};
    if (errno == EINTR) continue;
    return Win32Failure{errno == EWOULDBLOCK ? ERROR_LOCK_VIOLATION : win32_error_from_errno(errno, ERROR_LOCK_VIOLATION)};
  }
}

Outcome<void> OpenFile::unlock() {
  if (::flock(m_fd, LOCK_UN) != 0) return Win32Failure{ERROR_NOT_LOCKED};
  return {};
}

}  // namespace plat
