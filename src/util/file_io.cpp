#include "util/file_io.h"

#include <cstring>

#include "win32/kernel.h"

ArchivoLectura::ArchivoLectura(const char* ruta)
    : m_h(CreateFile(ruta, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

ArchivoLectura::~ArchivoLectura() {
  if (abierto()) CloseHandle(m_h);
}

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

namespace {

bool Escribir(const char* path, const void* data, DWORD size, DWORD como) {
  // The temporary file sits in the target's folder, so the rename never crosses disks, and is this
  // write's own, so two copies of the game saving at once never write into one file.
  const char* fin = std::strrchr(path, '\\');
  const std::size_t largo = fin == nullptr ? 0 : static_cast<std::size_t>(fin - path);
  if (largo >= MAX_PATH) return false;
  char carpeta[MAX_PATH];
  std::memcpy(carpeta, path, largo);
  carpeta[largo] = '\0';
  char temporal[MAX_PATH];
  if (GetTempFileName(carpeta, "~vz", 0, temporal) == 0) return false;

  HANDLE file = CreateFile(temporal, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  const bool escrito = file != INVALID_HANDLE_VALUE && WriteFile(file, data, size, &written, nullptr) &&
                       written == size && FlushFileBuffers(file);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (escrito && MoveFileEx(temporal, path, como | MOVEFILE_WRITE_THROUGH)) return true;
  DeleteFile(temporal);
  return false;
}

}  // namespace

bool WriteWholeFile(const char* path, const void* data, DWORD size) {
  return Escribir(path, data, size, MOVEFILE_REPLACE_EXISTING);
}

bool WriteNewFile(const char* path, const void* data, DWORD size) { return Escribir(path, data, size, 0); }
