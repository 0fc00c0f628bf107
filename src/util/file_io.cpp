#include "util/file_io.h"

#include "win32/kernel.h"

bool SeekTo(HANDLE file, LONGLONG position) {
  if (position < 0) return false;
  LONG high = static_cast<LONG>(position >> 32);
  SetLastError(ERROR_SUCCESS);
  const DWORD low = SetFilePointer(file, static_cast<LONG>(position & 0xFFFFFFFF), &high, FILE_BEGIN);
  return !(low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS);
}

bool ReadExact(HANDLE file, void* out, DWORD count) {
  DWORD read = 0;
  return ReadFile(file, out, count, &read, nullptr) && read == count;
}

LONGLONG FileLength(HANDLE file) {
  DWORD high = 0;
  SetLastError(ERROR_SUCCESS);
  const DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return -1;
  return (static_cast<LONGLONG>(high) << 32) | low;
}
