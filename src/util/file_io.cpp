/*
 * Seeks, exact reads and file lengths over Win32 handles, plus a whole-file write that builds a
 * temporary file and renames it. Failures come back as false or -1, and the caller keeps ownership
 * of any handle it passes in.
 */
#include "util/file_io.h"

#include <cstring>

#include "win32/kernel.h"

bool SeekTo(HANDLE file, LONGLONG position) {
  if (position < 0) return false;
  LONG high = static_cast<LONG>(position >> 32);
  // 0xFFFFFFFF is also a valid low half, as at position 0x1FFFFFFFF, so only the error code marks
  // a failure; clearing it first keeps an older error from counting.
  SetLastError(ERROR_SUCCESS);
  const DWORD low = SetFilePointer(file, static_cast<LONG>(position & 0xFFFFFFFF), &high, FILE_BEGIN);
  return !(low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS);
}

bool ReadExact(HANDLE file, void* out, DWORD count) {
  DWORD read = 0;
  // At the end of a file ReadFile succeeds with fewer bytes, hence the count test.
  return ReadFile(file, out, count, &read, nullptr) && read == count;
}

LONGLONG FileLength(HANDLE file) {
  DWORD high = 0;
  SetLastError(ERROR_SUCCESS);
  const DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return -1;
  return (static_cast<LONGLONG>(high) << 32) | low;
}

bool WriteWholeFile(const char* path, const void* data, DWORD size) {
  // The temporary name sits in the target's folder, so the rename never crosses disks.
  const char* fin = std::strrchr(path, '\\');
  const std::size_t carpeta = fin == nullptr ? 0 : static_cast<std::size_t>(fin - path) + 1;
  constexpr char TEMPORAL[] = "~saving.tmp";
  // sizeof counts the NUL, so the folder part may take at most 260 - 12 = 248 characters.
  if (carpeta + sizeof TEMPORAL > MAX_PATH) return false;
  char temporal[MAX_PATH];
  std::memcpy(temporal, path, carpeta);
  std::memcpy(temporal + carpeta, TEMPORAL, sizeof TEMPORAL);

  HANDLE file = CreateFile(temporal, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // Flushed before the rename, so the final name is not given to data still waiting in the cache.
  const bool escrito = WriteFile(file, data, size, &written, nullptr) && written == size && FlushFileBuffers(file);
  CloseHandle(file);
  if (escrito && MoveFileEx(temporal, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  DeleteFile(temporal);
  return false;
}
