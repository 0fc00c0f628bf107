#include "util/resource_file.h"

#include <memory>
#include <new>

#include "util/debug.h"
#include "util/dib_header.h"
#include "util/file_io.h"
#include "util/image_loader.h"
#include "win32/kernel.h"

namespace {

struct EntradaRF {
  DWORD id;
  DWORD sin_uso;
  DWORD offset_bajo;
  DWORD offset_alto;
};
static_assert(sizeof(EntradaRF) == 16);

struct ArchivoRF {
  bool declarado = false;
  HANDLE archivo = INVALID_HANDLE_VALUE;
  LONGLONG largo = 0;
  DWORD numero = 0;  // searched with a 32-bit index: every entry of a large directory is reachable
  std::unique_ptr<EntradaRF[]> directorio;
};

ArchivoRF& Rf() {
  static ArchivoRF rf;
  return rf;
}

// Reads the count and the directory; on any inconsistency the directory stays empty.
void LeerDirectorio(ArchivoRF& rf) {
  DWORD n = 0;
  if (rf.largo < 4 || !SeekTo(rf.archivo, rf.largo - 4) || !ReadExact(rf.archivo, &n, sizeof n)) return;
  const LONGLONG bytes = 16ll * n;
  if (bytes > rf.largo - 4) return;  // a count that cannot be true of this file
  std::unique_ptr<EntradaRF[]> directorio(new (std::nothrow) EntradaRF[n]);
  if (!directorio || !SeekTo(rf.archivo, rf.largo - 4 - bytes) ||
      !ReadExact(rf.archivo, directorio.get(), static_cast<DWORD>(bytes))) {
    return;
  }
  rf.directorio = std::move(directorio);
  rf.numero = n;
}

}  // namespace

void OpenResourceFile(const char* path) {
  ArchivoRF& rf = Rf();
  DebugStop(rf.declarado, "el path debe ser declarado una vez");
  if (rf.declarado) return;
  rf.declarado = true;
  if (path == nullptr || GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
    DebugStop(true, "el archivo especificado no se encontro");
    return;
  }
  rf.archivo = CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  DebugStop(rf.archivo == INVALID_HANDLE_VALUE, "el archivo especificado no pudo ser abierto");
  if (rf.archivo == INVALID_HANDLE_VALUE) return;
  rf.largo = FileLength(rf.archivo);
  LeerDirectorio(rf);
}

void CloseResourceFile() {
  ArchivoRF& rf = Rf();
  if (rf.archivo != INVALID_HANDLE_VALUE) CloseHandle(rf.archivo);
  rf = ArchivoRF{};
}

bool ResourceFileReady() {
  const ArchivoRF& rf = Rf();
  return rf.archivo != INVALID_HANDLE_VALUE && rf.numero > 0;
}

HIMAGE LoadResourceImage(DWORD id) {
  ArchivoRF& rf = Rf();
  DebugStop(!rf.declarado, "no ha sido declarado el .rf");
  if (!rf.declarado) return nullptr;
  const EntradaRF* entrada = nullptr;
  for (DWORD i = 0; i < rf.numero && entrada == nullptr; ++i) {
    if (rf.directorio[i].id == id) entrada = &rf.directorio[i];
  }
  DebugStop(entrada == nullptr, "este bitmap no esta registrado en el .rf");
  if (entrada == nullptr) return nullptr;

  const LONGLONG offset = (static_cast<LONGLONG>(entrada->offset_alto) << 32) | entrada->offset_bajo;
  BITMAPINFOHEADER header;
  if (offset < 0 || !SeekTo(rf.archivo, offset) || !ReadExact(rf.archivo, &header, sizeof header)) return nullptr;
  // The block's users trust its header: refuse records with a header the program cannot hold, with
  // fewer image bytes than their rows, and records the file cannot hold. The colour table follows
  // the whole header, whatever its size.
  if (!DibHeaderAcceptable(header) || header.biSizeImage < GetDibSize(&header)) return nullptr;
  const LONGLONG colores = header.biClrUsed;
  const LONGLONG tabla = offset + header.biSize;
  if (tabla + 4 * colores + header.biSizeImage > rf.largo || !SeekTo(rf.archivo, tabla)) return nullptr;
  header.biSize = sizeof header;  // the block's table is right behind its 40-byte header

  BYTE* bloque = static_cast<BYTE*>(GlobalAlloc(GPTR, HIMAGE_PIXEL_OFFSET + SIZE_T{header.biSizeImage}));
  if (bloque == nullptr) return nullptr;
  HIMAGE image = reinterpret_cast<HIMAGE>(bloque);
  *ImageHeader(image) = header;
  // Read errors inside a record go unnoticed: the block keeps whatever arrived.
  if (colores > 0) ReadExact(rf.archivo, ImagePalette(image), static_cast<DWORD>(4 * colores));
  ReadExact(rf.archivo, ImagePixels(image), header.biSizeImage);
  return image;
}
