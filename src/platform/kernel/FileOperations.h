#pragma once
// The file calls that work on names rather than open handles, with Windows' rules: a read-only file
// cannot be deleted or overwritten, a file held open without delete sharing cannot be deleted, and
// attributes are the directory flag and the read-only flag (no write permission for anyone).

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "kernel/Outcome.h"

namespace plat {

Outcome<DWORD> file_attributes(std::string_view windows_name);
// Only FILE_ATTRIBUTE_READONLY has an effect: set, it removes every write permission; clear, it
// gives the owner write permission back.
Outcome<void> set_file_attributes(std::string_view windows_name, DWORD attributes);
Outcome<void> delete_file(std::string_view windows_name);
Outcome<void> copy_file(std::string_view from, std::string_view to, bool fail_if_exists);
Outcome<void> create_directory(std::string_view windows_name);
// Renames within one disk; a file held open without delete sharing cannot be renamed nor replaced.
Outcome<void> move_file(std::string_view from, std::string_view to, DWORD flags);

// GetTempFileName: a new empty file of its own in the folder, named prefix + six letters or digits +
// ".tmp", held locked until it is renamed or deleted (TemporaryFile.h); answers its Windows name.
Outcome<std::string> create_temporary_file(std::string_view windows_folder, std::string_view prefix);

DWORD attributes_of(const struct stat& st);
bool is_read_only(const struct stat& st);
// Copies bytes and permissions from one POSIX file to another, replacing it; `owner_writable` gives
// the copy owner write permission whatever the original had.
Outcome<void> copy_contents(const std::string& from, const std::string& to, bool owner_writable);

}  // namespace plat
