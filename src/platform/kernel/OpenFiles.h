#pragma once
// The files the program holds open, by handle, and CreateFile's rules: the creation dispositions, the
// read-only attribute, and the share modes between openers of one file within this process. (Other
// processes are not locked out: parallel headless runs share one run folder.) Never destroyed, so
// the program's statics can close their files after main.

#include <sys/stat.h>

#include <string_view>

#include "base/HandleTable.h"
#include "kernel/OpenFile.h"

namespace plat {

class OpenFiles {
 public:
  static OpenFiles& instance();

  struct Opened {
    HANDLE handle;
    bool existed;
  };
  Outcome<Opened> open(std::string_view windows_name, DWORD access, DWORD share, DWORD disposition);
  OpenFile* lookup(HANDLE handle) const { return m_files.lookup(handle); }
  bool close(HANDLE handle) { return m_files.remove(handle) != nullptr; }

  // ERROR_SHARING_VIOLATION when an opener of the file does not grant the access, or holds access
  // that the share mode would deny it.
  Outcome<void> check_sharing(const struct stat& file, DWORD access, DWORD share) const;
  // ERROR_SHARING_VIOLATION when an opener of the file does not let it be deleted.
  Outcome<void> check_deletable(const struct stat& file) const;

 private:
  OpenFiles() = default;

  HandleTable<OpenFile> m_files{HandleKind::File};
};

}  // namespace plat
