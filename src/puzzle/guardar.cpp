#include "puzzle/guardar.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "controls/zr_objects.h"
#include "puzzle/avisos.h"
#include "puzzle/picar.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle_file.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/reloj.h"
#include "puzzle/vistas.h"
#include "util/app_path.h"
#include "util/debug.h"
#include "util/file_io.h"
#include "util/resource_file.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

// The engine puts pieces off their view's left and top edges too (a group hanging off the table, a
// give-up of an enlarged picture laid out from negative positions), but never farther from it than a
// scaled picture's side (below 2^15): within this bound every view's arithmetic stays exact.
constexpr LONG MAX_POSICION = 1 << 16;
// Far beyond the largest puzzle the new-game window can make (some 40 000 pieces at 2 x 2 pixels a
// piece would already be refused by the cut): a bigger file is not read into memory.
constexpr LONGLONG MAX_TAM_ARCHIVO = 64LL << 20;

// What LeerArchivo hands to AbrirPuzzle. Geometria is filled during the checks because the
// position check needs its tile size; the restore itself applies only the header and the blocks.
struct ArchivoLeido {
  CabeceraPuzzle Cabecera;
  BloquesPuzzle Bloques;
  GeometriaCorte Geometria;
};

// The header of an open file and the file's size, checked against each other.
bool LeerCabecera(const ArchivoLectura& archivo, CabeceraPuzzle* cabecera, LONGLONG* tam) {
  *tam = FileLength(archivo.h());
  BYTE bytes[TAM_CABECERA];
  return *tam >= TAM_CABECERA && *tam <= MAX_TAM_ARCHIVO && ReadExact(archivo.h(), bytes, TAM_CABECERA) &&
         DecodificarCabecera(bytes, cabecera) && CabeceraCoherente(*cabecera, static_cast<std::size_t>(*tam));
}

bool PosicionesValidas(const BloquesPuzzle& b) {
  return std::all_of(b.Piezas.begin(), b.Piezas.end(), [](const Pieza& p) {
    return p.Pos.x >= -MAX_POSICION && p.Pos.y >= -MAX_POSICION && p.Pos.x <= MAX_POSICION && p.Pos.y <= MAX_POSICION;
  });
}

// The piece-count selector offers at most one row and one column per MINTAMPIEZA pixels of the scaled
// picture, and never fewer than two: a finer grid (millions of one-pixel pieces) is no game it made.
bool RejillaPosible(const GeometriaCorte& g, int filas, int columnas) {
  return columnas <= std::max(2, static_cast<int>(g.Escalada.x / MINTAMPIEZA)) &&
         filas <= std::max(2, static_cast<int>(g.Escalada.y / MINTAMPIEZA));
}

// Saved games take their pictures from the game's own picture folder (the shipped pictures and the
// player's own), never from anywhere else the file might name.
bool ImagenDelJuego(const char* ruta) {
  const String carpeta = AppPath + "Image\\";
  const std::size_t largo = std::strlen(carpeta.ptr());
  if (strncasecmp(ruta, carpeta.ptr(), largo) != 0) return false;
  const char* nombre = ruta + largo;
  return nombre[0] != '\0' && std::strcmp(nombre, ".") != 0 && std::strcmp(nombre, "..") != 0 &&
         std::strpbrk(nombre, "\\/:") == nullptr;
}

bool TroquelDisponible(int filas, int columnas, DWORD id) {
  HIMAGE troquel = LoadResourceImage(id);
  const bool valido = troquel != nullptr && TroquelValido(ImageHeader(troquel), filas, columnas);
  if (troquel != nullptr) GlobalFree(troquel);
  return valido;
}

// Everything a restore relies on, read and checked without touching the game in progress. The header
// and the picture are checked first, so a grid no selector makes is refused before its lists are read.
MotivoRechazo LeerArchivo(const char* ruta, ArchivoLeido* a) {
  ArchivoLectura archivo(ruta);
  if (!archivo.abierto()) return MotivoRechazo::NoSeAbre;
  LONGLONG tam = 0;
  if (!LeerCabecera(archivo, &a->Cabecera, &tam)) return MotivoRechazo::Danado;
  const CabeceraPuzzle& c = a->Cabecera;
  if (!ImagenDelJuego(c.Imagen) || c.Segundos > MAX_SEGUNDOS_JUEGO) return MotivoRechazo::Danado;
  {
    ImageLoader imagen;
    if (!imagen.OpenImageFile(c.Imagen)) return MotivoRechazo::SinImagen;
    BITMAPINFOHEADER info{};
    if (!imagen.GetInfoFromFile(&info) || (info.biBitCount != 8 && info.biBitCount != 24)) return MotivoRechazo::SinImagen;
    const POINT original = imagen.GetSize();
    if (!CalcularGeometria(POINT{original.x, std::abs(original.y)}, c.Escala, c.Filas, c.Columnas, &a->Geometria) ||
        !RejillaPosible(a->Geometria, c.Filas, c.Columnas) ||
        !TroquelDisponible(c.TroquelFilas, c.TroquelColumnas, c.TroquelId))
      return MotivoRechazo::Danado;
  }
  std::vector<BYTE> bloques(static_cast<std::size_t>(c.Distancia));
  if (!ReadExact(archivo.h(), bloques.data(), static_cast<DWORD>(bloques.size())) ||
      !LeerBloques(c, bloques.data(), &a->Bloques) || !PosicionesValidas(a->Bloques))
    return MotivoRechazo::Danado;
  return MotivoRechazo::Ninguno;
}

// The table view's picture (24 bits, bottom-up) scaled into the preview's 5-5-5 pixels, rows
// bottom-up as well.
void PintarPreview(POINT mesa, POINT tam, BYTE* destino) {
  const Vista& vista = Vistas[VISTA_MESA];
  const int stride = StridePreview(tam.x);
  // Clears the padding at the end of each row too, and leaves a black preview when the table has
  // no picture.
  std::memset(destino, 0, static_cast<std::size_t>(stride) * static_cast<std::size_t>(tam.y));
  if (!vista.Imagen || mesa.x <= 0 || mesa.y <= 0) return;
  const double ancho = mesa.x;
  const double alto = mesa.y;
  // One factor for both axes keeps the proportions; the tighter limit decides. If the limits were
  // 100 x 80, a 200 x 400 table would need height 200 at full width, so f = 80 / 400 = 0.2.
  const double f = alto * THUMBNAIL_MAX_TAMX / ancho > THUMBNAIL_MAX_TAMY ? THUMBNAIL_MAX_TAMY / alto
                                                                         : THUMBNAIL_MAX_TAMX / ancho;
  for (int y = 0; y < tam.y; ++y) {
    // Rounding may reach the row past the last one; the last row stands in for it.
    const int sy = std::min(static_cast<int>(y / f), static_cast<int>(mesa.y) - 1);
    const BYTE* fila = vista.Imagen.get() + static_cast<std::ptrdiff_t>(sy) * vista.Stride;
    BYTE* salida = destino + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < tam.x; ++x) {
      const int sx = std::min(static_cast<int>(x / f), static_cast<int>(mesa.x) - 1);
      const BYTE* p = fila + 3 * sx;
      // Source bytes are blue, green, red. For 8, 16, 255 the parts are 1, 2 and 31, giving
      // 0x7C41, stored low byte first as 41 7C.
      const WORD pixel = static_cast<WORD>((p[2] >> 3) << 10 | (p[1] >> 3) << 5 | (p[0] >> 3));
      salida[2 * x] = static_cast<BYTE>(pixel);
      salida[2 * x + 1] = static_cast<BYTE>(pixel >> 8);
    }
  }
}

void TomarTitulos(CabeceraPuzzle* c) {
  for (int b = 0; b < NUMBOXS; ++b) {
    // Zeroed for every box, so no stray memory reaches the file after a short title.
    char titulo[TAM_TITULO_ARCHIVO] = {};
    GetWindowText(GetParent(Vistas[b].Hwnd), titulo, TAM_TITULO_ARCHIVO);
    std::memcpy(c->Titulos[b], titulo, TAM_TITULO_ARCHIVO);
    c->Titulos[b][TAM_TITULO_ARCHIVO - 1] = '\0';
  }
}

bool Escribir(const char* ruta, bool con_preview) {
  const bool sin_puzzle = ilActual.GetImageFileName(nullptr, 0) == 0 || !PuzzleExiste();
  DebugStop(sin_puzzle, "esta funcion no se puede llamar ahora");
  // Without a puzzle there are no lists to store: such a file could never be opened again.
  if (sin_puzzle) return false;
  CabeceraPuzzle c;
  // A name needing more than MAX_PATH stops the save before anything is written.
  if (ilActual.GetImageFileName(nullptr, 0) > static_cast<int>(MAX_PATH)) {
    DebugStop(true, "");
    return false;
  }
  ilActual.GetImageFileName(c.Imagen, MAX_PATH);
  c.TroquelFilas = TroquelFilas;
  c.TroquelColumnas = TroquelColumnas;
  c.TroquelId = TroquelId;
  c.Filas = NumFilas;
  c.Columnas = NumColumnas;
  c.Escala = Escala;
  c.Hints = HintsUsados;
  c.Segundos = SegundosJuego;
  c.Terminado = Terminado;
  TomarTitulos(&c);
  const std::size_t n = NumPiezas();
  // Also the preview's offset from the end of the header: 100 pieces put it 2000 bytes after the
  // counts.
  c.Distancia = static_cast<int>(TAM_CUENTAS + 20 * n);
  const POINT mesa = TamVista(VISTA_MESA);
  const POINT preview = TamPreviewArchivo(mesa);
  c.ConPreview = con_preview ? 1 : 0;
  c.PreviewAncho = con_preview ? preview.x : 0;
  c.PreviewAlto = con_preview ? preview.y : 0;

  const std::size_t tam = TamArchivoPuzzle(n, POINT{c.PreviewAncho, c.PreviewAlto});
  std::vector<BYTE> bytes(tam);
  CodificarCabecera(c, bytes.data());
  CodificarBloques(VistaCuenta, ListaVistas.get(), Piezas.get(), n, bytes.data() + TAM_CABECERA);
  if (con_preview) PintarPreview(mesa, preview, bytes.data() + TAM_CABECERA + c.Distancia);
  const bool escrito = WriteWholeFile(ruta, bytes.data(), static_cast<DWORD>(tam));
  DebugStop(!escrito, "");
  return escrito;
}

// Needs VistaCuenta already restored, since it decides whether each frame is told it is occupied
// or empty.
void RestaurarCajas(const CabeceraPuzzle& c) {
  for (int b = 0; b < NUMBOXS; ++b) {
    HWND vista = Vistas[b].Hwnd;
    HWND marco = GetParent(vista);
    ShowWindow(marco, SW_HIDE);
    SendMessage(marco, WM_ZRMESSAGE, VistaCuenta[b] != 0 ? PZ_OCUPADO : PZ_VACIO, reinterpret_cast<LPARAM>(vista));
    SetWindowText(marco, c.Titulos[b]);
  }
}

// For failures after the previous game has been closed: nothing is left half restored, and the
// result can be returned directly.
bool Fallar() {
  CerrarPuzzle(true);
  return false;
}

}  // namespace

// Modificado is cleared only after a successful write, so a failed save still counts as unsaved
// changes.
bool GuardarPuzzle(const char* ruta, bool con_preview) {
  if (!Escribir(ruta, con_preview)) return false;
  Modificado = false;
  return true;
}

// Leaves Modificado as it is, unlike GuardarPuzzle.
bool EscribirPuzzle(const char* ruta) { return Escribir(ruta, true); }

MotivoRechazo ComprobarPuzzle(const char* ruta) {
  ArchivoLeido a;
  return LeerArchivo(ruta, &a);
}

bool AbrirPuzzle(const char* ruta, bool* mas_hints, MotivoRechazo* motivo) {
  ArchivoLeido a;
  const MotivoRechazo rechazo = LeerArchivo(ruta, &a);
  if (motivo != nullptr) *motivo = rechazo;
  if (rechazo != MotivoRechazo::Ninguno) return false;

  CerrarPuzzle(false);
  const CabeceraPuzzle& c = a.Cabecera;
  if (!ilActual.OpenImageFile(c.Imagen)) return Fallar();
  Escala = c.Escala;
  NumColumnas = c.Columnas;
  NumFilas = c.Filas;
  HintsUsados = c.Hints;
  SegundosJuego = c.Segundos;
  Terminado = c.Terminado;
  *mas_hints = HintsUsados < LimiteHints();
  DebugStop(HintsUsados > LimiteHints(), "demasiados hints");
  if (!PicarPuzzle(c.TroquelFilas, c.TroquelColumnas, c.TroquelId, false)) return Fallar();

  PonerPiezas(a.Bloques.Piezas.data(), a.Bloques.Lista.data(), a.Bloques.Cuentas);

  for (int v = 0; v < NUMVISTAS; ++v) PintarVistaCompleta(v, true);
  RestaurarCajas(c);
  ActualizarLupa();
  PararReloj();
  RelojPendiente = !Terminado;
  Pausado = false;
  Modificado = false;
  const DWORD s = SegundosJuego;
  ActualizarConteoTimer(s, s / 3600, (s / 60) % 60, s % 60);
  return true;
}

HIMAGE GetThumbnailImage(const char* ruta) {
  ArchivoLectura archivo(ruta);
  if (!archivo.abierto()) return nullptr;
  CabeceraPuzzle c;
  LONGLONG tam = 0;
  // The block's size comes from a header checked against the file's own size.
  if (!LeerCabecera(archivo, &c, &tam) || c.ConPreview == 0 || !SeekTo(archivo.h(), TAM_CABECERA + static_cast<LONGLONG>(c.Distancia))) {
    DebugStop(true, "");
    return nullptr;
  }
  const DWORD pixeles = static_cast<DWORD>(c.PreviewAlto * StridePreview(c.PreviewAncho));
  HGLOBAL bloque = GlobalAlloc(GPTR, HIMAGE_PIXEL_OFFSET + static_cast<SIZE_T>(pixeles));
  if (bloque == nullptr) {
    DebugStop(true, "");
    return nullptr;
  }
  HIMAGE imagen = static_cast<HIMAGE>(GlobalLock(bloque));
  if (!ReadExact(archivo.h(), ImagePixels(imagen), pixeles)) {
    DebugStop(true, "");
    GlobalFree(bloque);
    return nullptr;
  }
  BITMAPINFOHEADER* h = ImageHeader(imagen);
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = c.PreviewAncho;
  h->biHeight = c.PreviewAlto;
  h->biPlanes = 1;
  h->biBitCount = 16;
  h->biCompression = BI_RGB;
  h->biSizeImage = pixeles;
  return imagen;
}
