// Directory searches by pattern, in natural order of the names.

#include "kernel/DirectorySearch.h"
#include "win32/kernel.h"

using plat::DirectorySearch;

HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data) {
  // Both are checked before data is dereferenced for the search.
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto search = DirectorySearch::start(pattern, *data);
  if (search.failed()) {
    SetLastError(search.error());
    return INVALID_HANDLE_VALUE;
  }
  return search.value();
}

BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data) {
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto found = DirectorySearch::next(find, *data);
  if (found.failed()) {
    SetLastError(found.error());
    return FALSE;
  }
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  if (DirectorySearch::close(find)) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}
