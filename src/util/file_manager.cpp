#include "util/file_manager.h"

#include <cstring>

#include "win32/kernel.h"

namespace {
constexpr int PASO_BLOQUE = 50;
}

FileManager::FileManager() : NumFiles(0), BufferSize(0), ContenidoValido(false), Buffer(nullptr) {}

FileManager::~FileManager() {
  if (Buffer != nullptr) GlobalFree(Buffer);
}

bool FileManager::Crecer() {
  // A failed GlobalReAlloc leaves the old block valid, so Buffer is replaced only after success
  // and the destructor still frees the right handle.
  HGLOBAL grown = GlobalReAlloc(Buffer, BufferSize + PASO_BLOQUE, GMEM_MOVEABLE);
  if (grown == nullptr) return false;
  Buffer = grown;
  BufferSize += PASO_BLOQUE;
  return true;
}

bool FileManager::AddFiles(const char* pattern) {
  NumFiles = 0;
  ContenidoValido = false;
  WIN32_FIND_DATA data;
  HANDLE busqueda = FindFirstFile(pattern, &data);
  if (busqueda == INVALID_HANDLE_VALUE) return false;
  if (Buffer == nullptr) {
    Buffer = GlobalAlloc(GMEM_MOVEABLE, PASO_BLOQUE);
    if (Buffer == nullptr) {
      FindClose(busqueda);
      return false;
    }
    BufferSize = PASO_BLOQUE;
  }

  bool completa = true;
  int fin = 0;  // where the next record starts
  do {
    // A folder that happens to match (a folder named "x.vpf") is no file to offer.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const int largo = static_cast<int>(strnlen(data.cFileName, MAX_PATH));
    if (largo > MAX_NOMBRE_LISTA) {
      completa = false;
      break;
    }
    // Room for the length byte, the name, its NUL and the list's final 0.
    while (fin + largo + 3 > BufferSize) {
      if (!Crecer()) {
        completa = false;
        break;
      }
    }
    if (!completa) break;
    BYTE* bloque = static_cast<BYTE*>(GlobalLock(Buffer));
    bloque[fin] = static_cast<BYTE>(largo + 2);
    std::memcpy(bloque + fin + 1, data.cFileName, largo);
    bloque[fin + 1 + largo] = 0;
    fin += largo + 2;
    bloque[fin] = 0;
    GlobalUnlock(Buffer);
    ++NumFiles;
  } while (FindNextFile(busqueda, &data));
  FindClose(busqueda);

  ContenidoValido = completa;
  return completa;
}

int FileManager::GetFileName(int index, bool sin_extension, char* buffer, int size) const {
  if (buffer == nullptr) return 0;
  if (size >= 1) buffer[0] = '\0';
  if (!ContenidoValido || index < 0 || index >= NumFiles || size < 2) return 0;

  const BYTE* bloque = static_cast<const BYTE*>(GlobalLock(Buffer));
  int inicio = 0;
  // Records vary in length, so reaching one means adding up the length bytes of those before it.
  for (int i = 0; i < index; ++i) inicio += bloque[inicio];
  const int largo_registro = bloque[inicio];
  const char* nombre = reinterpret_cast<const char*>(bloque + inicio + 1);
  int n = 0;
  while (n < size - 1 && nombre[n] != '\0' && !(sin_extension && nombre[n] == '.')) {
    buffer[n] = nombre[n];
    ++n;
  }
  buffer[n] = '\0';
  GlobalUnlock(Buffer);
  // The stored length, even when the copy was cut short by `size` or at the dot.
  return largo_registro;
}
