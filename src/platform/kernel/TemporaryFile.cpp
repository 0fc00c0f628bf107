#include "kernel/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <map>
#include <memory>
#include <string_view>

#include "win32/kernel.h"

namespace plat {
namespace {

constexpr std::string_view SUFFIX = ".tmp";
constexpr std::size_t RANDOM_CHARACTERS = 6;
// A sweep of another copy may take a fresh temporary for a dead one between its creation and its
// lock; a few new names always get past that.
constexpr int ATTEMPTS = 8;

bool is_temporary_of(std::string_view name, std::string_view stem) {
  if (name.size() != stem.size() + RANDOM_CHARACTERS + SUFFIX.size() || name.substr(0, stem.size()) != stem ||
      name.substr(name.size() - SUFFIX.size()) != SUFFIX)
    return false;
  for (char c : name.substr(stem.size(), RANDOM_CHARACTERS))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

mode_t current_umask() {
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Waits for the lock; false when the file system keeps no locks (then no sweep can take it either).
bool lock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX) == 0) return true;
    if (errno != EINTR) return false;
  }
}

std::map<std::string, std::unique_ptr<TemporaryFile>>& held() {
  static auto* files = new std::map<std::string, std::unique_ptr<TemporaryFile>>;
  return *files;
}

}  // namespace

void remove_dead_temporaries(const std::string& posix_folder, const std::string& stem) {
  std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(posix_folder.c_str()), ::closedir);
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder.get())) {
    if (!is_temporary_of(entry->d_name, stem)) continue;
    const std::string path = posix_folder + "/" + entry->d_name;
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    // Still the file that was locked: a write that finished meanwhile has renamed it to its target.
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0 && same_file(named, opened)) ::unlink(path.c_str());
  }
}

Outcome<TemporaryFile> create_temporary(const std::string& posix_folder, const std::string& stem, mode_t mode) {
  remove_dead_temporaries(posix_folder, stem);
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    std::string path = posix_folder + "/" + stem + std::string(RANDOM_CHARACTERS, 'X') + std::string(SUFFIX);
    Descriptor file(::mkostemps(path.data(), static_cast<int>(SUFFIX.size()), O_CLOEXEC));
    if (file.get() < 0) return Win32Failure{win32_error_from_errno(errno, ERROR_ACCESS_DENIED)};
    struct stat opened {}, named {};
    if (lock(file.get()) &&
        (::fstat(file.get(), &opened) != 0 || opened.st_nlink == 0 || ::lstat(path.c_str(), &named) != 0 ||
         !same_file(opened, named)))
      continue;
    if (::fchmod(file.get(), mode & ~current_umask()) != 0) {
      const DWORD error = win32_error_from_errno(errno, ERROR_ACCESS_DENIED);
      ::unlink(path.c_str());
      return Win32Failure{error};
    }
    return TemporaryFile{std::move(file), std::move(path)};
  }
  return Win32Failure{ERROR_ACCESS_DENIED};
}

void hold_temporary(TemporaryFile temporary) {
  std::string path = temporary.path;
  held()[path] = std::make_unique<TemporaryFile>(std::move(temporary));
}

void release_temporary(const std::string& posix_path) { held().erase(posix_path); }

}  // namespace plat
