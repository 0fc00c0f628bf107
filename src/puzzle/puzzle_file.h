#pragma once
// The saved-puzzle file's bytes: a 488-byte header, seven view counts, the N view-list entries, the N
// piece records and a 16-bit picture of the table, all little-endian. Pure functions over memory, so
// the writer, the reader, the file window's thumbnails and the tests share one description of the
// layout and one check of a file's consistency.

#include <cstddef>
#include <vector>

#include "puzzle/puzzle_state.h"
#include "win32/types.h"

constexpr int TAM_CABECERA = 488;
constexpr int TAM_CUENTAS = 4 * NUMVISTAS;
constexpr int TAM_TITULO_ARCHIVO = 24;  // a box title: 23 characters and the NUL
constexpr int THUMBNAIL_MAX_TAMX = 104;
constexpr int THUMBNAIL_MAX_TAMY = 123;
constexpr int OFFSET_DISTANCIA_PREVIEW = 476;

struct CabeceraPuzzle {
  BYTE Relativa = 0;  // base-relative path flag: always 0 in the files we write and read
  int TroquelFilas = 0;
  int TroquelColumnas = 0;
  DWORD TroquelId = 0;
  char Imagen[MAX_PATH] = {};
  char Titulos[NUMBOXS][TAM_TITULO_ARCHIVO] = {};
  int Filas = 0;
  int Columnas = 0;
  double Escala = 0.0;
  int Hints = 0;
  DWORD Segundos = 0;
  bool Terminado = false;
  BYTE ConPreview = 1;
  int Distancia = 0;  // from the end of the header to the preview: 28 + 20 N
  int PreviewAncho = 0;
  int PreviewAlto = 0;
};

// The header's bytes; every byte not given by a field is zero.
void CodificarCabecera(const CabeceraPuzzle& cabecera, BYTE* destino);
// False when the text at offset 0 is not exactly "ZRPF10" followed by its NUL. Texts are cut at
// their last byte, so every text of the result is terminated.
bool DecodificarCabecera(const BYTE* fuente, CabeceraPuzzle* cabecera);

// The preview's size for a table of mesa.x x mesa.y, fitted into 104 x 123.
POINT TamPreviewArchivo(POINT mesa);
// Bytes of one preview row: two a pixel, padded to four.
int StridePreview(int ancho);
// The whole file's size for N pieces and a preview of that size.
std::size_t TamArchivoPuzzle(std::size_t piezas, POINT preview);

// What follows the header, laid out as stored.
struct BloquesPuzzle {
  DWORD Cuentas[NUMVISTAS] = {};
  std::vector<DWORD> Lista;
  std::vector<Pieza> Piezas;
};

// Whether a file of `tam` bytes with this header is one we wrote: the size is the formula's, the
// distance to the preview is 28 + 20 N, the preview fits 104 x 123 (and is 0 x 0 exactly when the
// preview flag is 0), the grid and the die are positive,
// the path flag is 0 and the scale is a finite positive number. N is then known to be small enough
// for `tam`.
bool CabeceraCoherente(const CabeceraPuzzle& cabecera, std::size_t tam);
// Splits the bytes after the header (the counts, lists and records) and checks them: the seven counts
// add up to N, every list entry is a distinct piece number below N, every group identifier is at most
// N. `bytes` holds at least 28 + 20 N bytes.
bool LeerBloques(const CabeceraPuzzle& cabecera, const BYTE* bytes, BloquesPuzzle* bloques);
// The counts, the N list entries and the N records as stored (28 + 20 N bytes).
void CodificarBloques(const DWORD* cuentas, const DWORD* lista, const Pieza* piezas, std::size_t n, BYTE* destino);
