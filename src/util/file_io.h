#pragma once
// The two file moves the readers of outside bytes (BMP files, the resource archive) are built on:
// a seek to a 64-bit position and a read that succeeds only when every byte asked for arrived; and
// the one way files for the player are written, whole or not at all.

#include "win32/types.h"

// A file open for reading (shared with other readers), closed at the end of its scope.
class ArchivoLectura {
 public:
  explicit ArchivoLectura(const char* ruta);
  ~ArchivoLectura();
  ArchivoLectura(const ArchivoLectura&) = delete;
  ArchivoLectura& operator=(const ArchivoLectura&) = delete;
  bool abierto() const { return m_h != INVALID_HANDLE_VALUE; }
  HANDLE h() const { return m_h; }

 private:
  HANDLE m_h;
};

bool SeekTo(HANDLE file, LONGLONG position);
bool ReadExact(HANDLE file, void* out, DWORD count);
// Size of the open file in bytes, -1 when it cannot be told.
LONGLONG FileLength(HANDLE file);

// Writes `size` bytes as the file `path`, replacing it in one step: a temporary file of this write's
// own in the same folder, flushed to the disk, renamed over the old one. On any failure the old file
// is as it was and no temporary file is left; one left by a write that was killed is removed by a
// later write into that folder.
bool WriteWholeFile(const char* path, const void* data, DWORD size);
// The same for a file that must not exist yet: when another writer (another copy of the game) has
// taken the name meanwhile, nothing is written and the result is false.
bool WriteNewFile(const char* path, const void* data, DWORD size);
