#include "kernel/FileOperations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "kernel/Descriptor.h"
#include "kernel/OpenFiles.h"
#include "kernel/PathMapper.h"
#include "kernel/TemporaryFile.h"
#include "win32/kernel.h"

namespace plat {
namespace {

// Reads errno, so it must be called straight after the failing call, before another call can
// change it.
Win32Failure failure_from_errno(DWORD fallback) { return Win32Failure{win32_error_from_errno(errno, fallback)}; }

Outcome<struct stat> stat_of(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return failure_from_errno(ERROR_FILE_NOT_FOUND);
  return st;
}

}  // namespace

DWORD attributes_of(const struct stat& st) {
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (is_read_only(st)) attributes |= FILE_ATTRIBUTE_READONLY;
  // NORMAL stands alone: it is returned only when no other attribute applies.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// A file counts as read-only when nobody has write permission: 0444 does, 0644 does not. The
// answer does not depend on which user runs the program.
bool is_read_only(const struct stat& st) { return !S_ISDIR(st.st_mode) && (st.st_mode & 0222) == 0; }

// The target is emptied on opening, so callers must make sure that both paths do not name the same
// file.
Outcome<void> copy_contents(const std::string& from, const std::string& to, bool owner_writable) {
  Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0) return failure_from_errno(ERROR_ACCESS_DENIED);
  struct stat st {};
  if (::fstat(source.get(), &st) != 0) return failure_from_errno(ERROR_READ_FAULT);
  // A new file is private to its owner while it fills, and gets its final mode after the last
  // byte. For an existing file the 0600 has no effect.
  Descriptor target(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (target.get() < 0) return failure_from_errno(ERROR_ACCESS_DENIED);
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(source.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure_from_errno(ERROR_READ_FAULT);
    if (n == 0) break;
    // A write may take fewer bytes than asked. The loop sends the rest from `done` onwards until
    // the whole block is out.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(target.get(), buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return failure_from_errno(ERROR_WRITE_FAULT);
      done += w;
    }
  }
  // The source's permissions carry over, so a read-only source gives a read-only copy. With
  // `owner_writable` set, 0444 becomes 0644. The descriptor is already open for writing, so
  // removing write permission does not disturb it.
  mode_t mode = (st.st_mode & 07777) | (owner_writable ? S_IWUSR : 0);
  if (::fchmod(target.get(), mode) != 0) return failure_from_errno(ERROR_ACCESS_DENIED);
  return {};
}

Outcome<DWORD> file_attributes(std::string_view windows_name) {
  auto mapped = map_existing(windows_name);
  if (mapped.failed()) return Win32Failure{mapped.error()};
  auto st = stat_of(mapped.value().posix);
  if (st.failed()) return Win32Failure{st.error()};
  return attributes_of(st.value());
}

Outcome<void> set_file_attributes(std::string_view windows_name, DWORD attributes) {
  auto mapped = map_existing(windows_name);
  if (mapped.failed()) return Win32Failure{mapped.error()};
  if (mapped.value().in_read_only_folder) return Win32Failure{ERROR_ACCESS_DENIED};
  const std::string& path = mapped.value().posix;
  auto st = stat_of(path);
  if (st.failed()) return Win32Failure{st.error()};
  // For a directory the request succeeds and changes nothing, in line with attributes_of, which
  // does not report directories as read-only.
  if (S_ISDIR(st.value().st_mode)) return {};
  mode_t mode = st.value().st_mode & 07777;
  // Setting the attribute removes all three write bits, while clearing it gives back only the
  // owner's: 0664 goes to 0444 and then to 0644. Other attribute bits are ignored.
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | S_IWUSR);
  if (::chmod(path.c_str(), mode) != 0) return failure_from_errno(ERROR_ACCESS_DENIED);
  return {};
}

Outcome<void> delete_file(std::string_view windows_name) {
  auto mapped = map_existing(windows_name);
  if (mapped.failed()) return Win32Failure{mapped.error()};
  if (mapped.value().is_directory || mapped.value().in_read_only_folder) return Win32Failure{ERROR_ACCESS_DENIED};
  auto st = stat_of(mapped.value().posix);
  if (st.failed()) return Win32Failure{st.error()};
  if (is_read_only(st.value())) return Win32Failure{ERROR_ACCESS_DENIED};
  auto deletable = OpenFiles::instance().check_deletable(st.value());
  if (deletable.failed()) return deletable;
  if (::unlink(mapped.value().posix.c_str()) != 0) return failure_from_errno(ERROR_ACCESS_DENIED);
  release_temporary(mapped.value().posix);
  return {};
}

Outcome<void> copy_file(std::string_view from, std::string_view to, bool fail_if_exists) {
  auto source = map_existing(from);
  if (source.failed()) return Win32Failure{source.error()};
  if (source.value().is_directory) return Win32Failure{ERROR_ACCESS_DENIED};
  auto source_stat = stat_of(source.value().posix);
  if (source_stat.failed()) return Win32Failure{source_stat.error()};
  // The source is checked as if opened for reading while sharing only reads, so a conflicting open
  // stops the copy before the target is touched.
  auto readable = OpenFiles::instance().check_sharing(source_stat.value(), GENERIC_READ, FILE_SHARE_READ);
  if (readable.failed()) return readable;

  auto target = map_for_write(to);
  if (target.failed()) return Win32Failure{target.error()};
  const MappedPath& place = target.value();
  if (place.exists) {
    if (fail_if_exists) return Win32Failure{ERROR_FILE_EXISTS};
    if (place.is_directory || place.in_read_only_folder) return Win32Failure{ERROR_ACCESS_DENIED};
    // When `shadowed` is set, the existing file is there and not at `posix`, where the copy will
    // be written. The checks below therefore look at the shadowed file.
    auto target_stat = stat_of(place.shadowed.empty() ? place.posix : place.shadowed);
    if (target_stat.failed()) return Win32Failure{target_stat.error()};
    // A shadowed file is not overwritten, so its read-only state does not block the copy.
    if (place.shadowed.empty() && is_read_only(target_stat.value())) return Win32Failure{ERROR_ACCESS_DENIED};
    // Copying a file onto itself would empty it.
    if (target_stat.value().st_dev == source_stat.value().st_dev &&
        target_stat.value().st_ino == source_stat.value().st_ino)
      return Win32Failure{ERROR_SHARING_VIOLATION};
    auto writable = OpenFiles::instance().check_sharing(target_stat.value(), GENERIC_WRITE, 0);
    if (writable.failed()) return writable;
  }
  return copy_contents(source.value().posix, place.posix, false);
}

Outcome<void> create_directory(std::string_view windows_name) {
  auto mapped = map_for_write(windows_name);
  if (mapped.failed()) return Win32Failure{mapped.error()};
  if (mapped.value().exists) return Win32Failure{ERROR_ALREADY_EXISTS};
  // The process umask reduces 0777. One level is created, so the parent must already exist.
  if (::mkdir(mapped.value().posix.c_str(), 0777) != 0) return failure_from_errno(ERROR_ACCESS_DENIED);
  return {};
}

Outcome<void> move_file(std::string_view from, std::string_view to, DWORD flags) {
  auto source = map_existing(from);
  if (source.failed()) return Win32Failure{source.error()};
  if (source.value().in_read_only_folder) return Win32Failure{ERROR_ACCESS_DENIED};
  auto source_stat = stat_of(source.value().posix);
  if (source_stat.failed()) return Win32Failure{source_stat.error()};
  auto movable = OpenFiles::instance().check_deletable(source_stat.value());
  if (movable.failed()) return movable;

  auto target = map_for_write(to);
  if (target.failed()) return Win32Failure{target.error()};
  const MappedPath& place = target.value();
  if (place.exists) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) return Win32Failure{ERROR_ALREADY_EXISTS};
    if (place.is_directory || place.in_read_only_folder) return Win32Failure{ERROR_ACCESS_DENIED};
    // Under redirection the program-folder file stays; the user-data place shadows it.
    if (place.shadowed.empty()) {
      auto target_stat = stat_of(place.posix);
      if (target_stat.failed()) return Win32Failure{target_stat.error()};
      if (is_read_only(target_stat.value())) return Win32Failure{ERROR_ACCESS_DENIED};
      auto replaceable = OpenFiles::instance().check_deletable(target_stat.value());
      if (replaceable.failed()) return replaceable;
    }
  }
  // Without leave to replace, a target another process makes meanwhile is not replaced either.
  const bool keeps_target = !(flags & MOVEFILE_REPLACE_EXISTING);
  int renamed = keeps_target ? ::renameat2(AT_FDCWD, source.value().posix.c_str(), AT_FDCWD, place.posix.c_str(),
                                           RENAME_NOREPLACE)
                             : -1;
  if (renamed != 0 && keeps_target && errno == EEXIST) return Win32Failure{ERROR_ALREADY_EXISTS};
  // A file system without that rename: the check above stands alone.
  if (renamed != 0 && ::rename(source.value().posix.c_str(), place.posix.c_str()) != 0)
    return failure_from_errno(ERROR_ACCESS_DENIED);
  release_temporary(source.value().posix);
  if (flags & MOVEFILE_WRITE_THROUGH) {
    const std::size_t cut = place.posix.find_last_of('/');
    const std::string folder = cut == std::string::npos || cut == 0 ? std::string("/") : place.posix.substr(0, cut);
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0 || ::fsync(directory.get()) != 0) return failure_from_errno(ERROR_WRITE_FAULT);
  }
  return {};
}

Outcome<std::string> create_temporary_file(std::string_view windows_folder, std::string_view prefix) {
  std::string folder(windows_folder);
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  // The name's shape, mapped like any new name (redirection included), gives the real folder and stem.
  constexpr std::string_view SHAPE = "XXXXXX.tmp";
  auto mapped = map_for_write(folder + std::string(prefix) + std::string(SHAPE));
  if (mapped.failed()) return Win32Failure{mapped.error()};
  const std::string& shape = mapped.value().posix;
  const std::size_t cut = shape.find_last_of('/');
  if (cut == std::string::npos) return Win32Failure{ERROR_PATH_NOT_FOUND};
  const std::string posix_folder = cut == 0 ? std::string("/") : shape.substr(0, cut);
  const std::string stem = shape.substr(cut + 1, shape.size() - cut - 1 - SHAPE.size());
  auto created = create_temporary(posix_folder, stem, 0666);
  if (created.failed()) return Win32Failure{created.error()};
  // The random part is letters and digits, the same in both spellings.
  const std::string name = folder + std::string(prefix) + created.value().path.substr(created.value().path.size() - SHAPE.size());
  hold_temporary(std::move(created.value()));
  return name;
}

}  // namespace plat
