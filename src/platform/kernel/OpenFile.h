#pragma once
// One file the program holds open: the descriptor, the access it asked for and the sharing it granted
// to later openers of the same file (identified by device and inode).

#include <sys/types.h>

#include <cstdint>

#include "kernel/Outcome.h"

namespace plat {

class OpenFile {
 public:
  OpenFile(int fd, DWORD access, DWORD share);
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  DWORD access() const { return m_access; }
  DWORD share() const { return m_share; }
  bool is_same_file(dev_t device, ino_t inode) const { return m_device == device && m_inode == inode; }

  // Short counts at the end of the file are success, as on Windows.
  Outcome<DWORD> read(void* buffer, DWORD count);
  // The count written so far is stored even when the write fails part-way.
  Outcome<DWORD> write(const void* buffer, DWORD count, DWORD& written);
  // Moves to base (FILE_BEGIN, FILE_CURRENT, FILE_END) + offset; a negative result is refused and
  // leaves the position alone, as does one beyond `largest`. Past the end is allowed.
  Outcome<std::uint64_t> seek(std::int64_t offset, DWORD method, std::uint64_t largest);
  Outcome<std::uint64_t> size() const;
  Outcome<void> flush();
  // LockFileEx and UnlockFileEx: a lock of the whole file (flock) held by this handle.
  Outcome<void> lock(bool exclusive, bool wait);
  Outcome<void> unlock();

 private:
  int m_fd;
  DWORD m_access;
  DWORD m_share;
  dev_t m_device = 0;
  ino_t m_inode = 0;
};

}  // namespace plat
