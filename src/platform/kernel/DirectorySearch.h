#pragma once
// One FindFirstFile search. The matches are collected at the start, in natural order of the names
// (FileNames.h), so a search is stable whatever order the directory keeps. "." and ".." are listed
// where Windows lists them: in every folder but a drive's root, when the pattern matches them ("*"
// does, "*.bmp" does not). Names that have no Windows-1252 spelling cannot be opened by the program
// and are left out. Under redirection the user-data folder's entries come first and win on equal
// names.

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/HandleTable.h"
#include "kernel/Outcome.h"
#include "win32/kernel.h"

namespace plat {

class DirectorySearch {
 public:
  // ERROR_FILE_NOT_FOUND when nothing matches, ERROR_PATH_NOT_FOUND when the folder is missing.
  static Outcome<HANDLE> start(std::string_view pattern, WIN32_FIND_DATA& first);
  // ERROR_INVALID_HANDLE, or ERROR_NO_MORE_FILES after the last match.
  static Outcome<void> next(HANDLE search, WIN32_FIND_DATA& data);
  static bool close(HANDLE search);

 private:
  static HandleTable<DirectorySearch>& searches();

  std::vector<WIN32_FIND_DATA> m_matches;
  std::size_t m_next = 0;
};

}  // namespace plat
