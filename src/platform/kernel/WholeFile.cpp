#include "kernel/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "kernel/Descriptor.h"
#include "kernel/TemporaryFile.h"
#include "win32/kernel.h"

namespace plat {
namespace {

Win32Failure failure_from_errno(DWORD fallback) { return Win32Failure{win32_error_from_errno(errno, fallback)}; }

// write may take only part of the bytes, so the rest is offered again. A result of zero counts as
// failure, which keeps the loop from spinning.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

// "/a/b" gives "/a", "/a" gives "/" and a bare "a" gives ".".
std::string folder_of(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

Outcome<std::string> read_whole_file(const std::string& posix_path, std::size_t max_bytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor file(::open(posix_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return failure_from_errno(ERROR_ACCESS_DENIED);
  struct stat st {};
  // Checks the open descriptor rather than the path, so the answer concerns the very file that is
  // read.
  if (::fstat(file.get(), &st) != 0) return failure_from_errno(ERROR_READ_FAULT);
  if (!S_ISREG(st.st_mode)) return Win32Failure{ERROR_ACCESS_DENIED};
  if (static_cast<unsigned long long>(st.st_size) > max_bytes) return Win32Failure{ERROR_INVALID_DATA};
  std::string bytes;
  char chunk[16 * 1024];
  for (;;) {
    ssize_t n = ::read(file.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure_from_errno(ERROR_READ_FAULT);
    if (n == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(n) > max_bytes) return Win32Failure{ERROR_INVALID_DATA};
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return bytes;
}

Outcome<void> replace_whole_file(const std::string& path, std::string_view bytes, mode_t mode) {
  // A link (a settings file kept elsewhere) stays a link: the file it names is the one replaced.
  std::error_code ignored;
  const std::filesystem::path target = std::filesystem::canonical(path, ignored);
  const std::string posix_path = target.empty() ? path : target.string();
  const std::string folder = folder_of(posix_path);
  const std::size_t slash = posix_path.find_last_of('/');
  const std::string stem = posix_path.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
  auto created = create_temporary(folder, stem, mode);
  if (created.failed()) return Win32Failure{created.error()};
  TemporaryFile& temporary = created.value();
  DWORD failure = 0;
  if (!write_all(temporary.file.get(), bytes) || ::fsync(temporary.file.get()) != 0) {
    failure = win32_error_from_errno(errno, ERROR_WRITE_FAULT);
  } else if (::rename(temporary.path.c_str(), posix_path.c_str()) != 0) {
    failure = win32_error_from_errno(errno, ERROR_ACCESS_DENIED);
  }
  if (failure != 0) {
    ::unlink(temporary.path.c_str());
    return Win32Failure{failure};
  }
  // The rename itself reaches the disk with the folder's entry.
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
  return {};
}

}  // namespace plat
