#pragma once
// FileManager: the names of the files (never folders) a directory search finds, in the order the
// search returns them, packed in one movable global-memory block that grows in steps of 50 bytes and is reused by
// later searches. Each record is a length byte L (name length + 2), the name and a NUL; a length byte
// of 0 ends the list. L is read unsigned, so names of up to MAX_NOMBRE_LISTA characters are held;
// a longer name ends the search as a failure.

#include "win32/types.h"

constexpr int MAX_NOMBRE_LISTA = 253;

class FileManager {
 public:
  FileManager();
  ~FileManager();
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  // Replaces the list by the names matching `pattern`; false when nothing matches or the search
  // failed half-way (the list then refuses every index).
  bool AddFiles(const char* pattern);
  int GetNumFiles() const { return NumFiles; }
  // Copies name `index` (at most `size` - 1 characters and a NUL; without the extension, the copy
  // stops at the first '.') and returns its record length, name length + 2. Returns 0, with an empty
  // buffer, for an invalid list, an index out of range or a size below 2; a null buffer is never
  // written.
  int GetFileName(int index, bool sin_extension, char* buffer, int size) const;

 private:
  bool Crecer();

  int NumFiles;
  int BufferSize;
  bool ContenidoValido;
  HGLOBAL Buffer;
};
