#include "puzzle/picar.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "puzzle/avisos.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/puzzle_window.h"
#include "puzzle/relieve.h"
#include "puzzle/vistas.h"
#include "util/debug.h"
#include "util/geometry.h"
#include "util/random.h"
#include "win32/user.h"

namespace {

constexpr int VENTANA_TROQUEL = TAMCUERPO + 2 * TAMPESTANA;  // what one die cell reads: 332

template <typename T>
std::unique_ptr<T[]> Reservar(std::size_t n) {
  // The nothrow form gives null instead of an exception, so the caller has to test the pointer.
  // Plain numbers come back uninitialised.
  return std::unique_ptr<T[]>(new (std::nothrow) T[n]);
}

// A BITMAPINFO with room for a full colour table (or the three masks of bit fields).
struct InfoCompleta {
  BITMAPINFOHEADER header;
  RGBQUAD colores[256];
};
// GDI reads and writes this struct as a BITMAPINFO, so the table must follow the header without
// padding: 40 + 256 * 4 = 1064.
static_assert(sizeof(InfoCompleta) == 1064);

// What the cut allocates; the sheet, records and lists become the puzzle state on success.
struct BuffersCorte {
  // The first two map a scaled column or row to its source pixel; the other two map a tile column
  // or row to its die pixel.
  std::unique_ptr<int[]> columnas, filas, troquel_x, troquel_y;
  std::unique_ptr<BYTE[]> imagen;
  std::unique_ptr<std::uint32_t[]> fuente_32;
  std::unique_ptr<Pieza[]> piezas;
  std::unique_ptr<DWORD[]> lista, aux[4];
};

// Labels a die cell cares about: its own and its four neighbours'.
struct Etiquetas {
  int propia, arriba, derecha, abajo, izquierda;
};

// Cells are labelled 1..R*C row by row, and the die's outer border continues from K: top by
// column, right by row, bottom by column, left by row. With R = 2 and C = 3, K is 7 and the
// borders are 7..9, 10..11, 12..14 and 15..16, so cell (0, 0) gets own 1, up 7, right 2, down 4,
// left 15.
Etiquetas EtiquetasDeCelda(int dr, int dc, int R, int C) {
  const int K = R * C + 1;
  Etiquetas e{};
  e.propia = dr * C + dc + 1;
  e.arriba = dr > 0 ? e.propia - C : K + dc;
  e.derecha = dc < C - 1 ? e.propia + 1 : K + C + dr;
  e.abajo = dr < R - 1 ? e.propia + C : K + C + R + dc;
  e.izquierda = dc > 0 ? e.propia - 1 : K + 2 * C + R + dr;
  return e;
}

// The display format of the save-under surface: 16 bits with bit fields (shifts and divisors per
// channel), 24 bits, or 32 bits with bit fields. False for anything else.
bool ProbarFormato(InfoCompleta& info) {
  std::memset(&info, 0, sizeof info);
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biPlanes = 1;
  BITMAPINFO* bmi = reinterpret_cast<BITMAPINFO*>(&info);
  HBITMAP bitmap = FondoArrastreDc.hbitmap();
  GetDIBits(FondoArrastreDc.hdc(), bitmap, 0, static_cast<UINT>(TamTile.y), nullptr, bmi, DIB_RGB_COLORS);
  // The same call is needed twice: with biBitCount 0 GetDIBits fills only the header, and with the
  // header filled it also delivers the colour masks.
  GetDIBits(FondoArrastreDc.hdc(), bitmap, 0, static_cast<UINT>(TamTile.y), nullptr, bmi, DIB_RGB_COLORS);
  const WORD bits = info.header.biBitCount;
  const DWORD compresion = info.header.biCompression;
  Formato = FormatoPantalla{};
  Formato.Bits = bits;
  if (bits == 16 && compresion == BI_BITFIELDS) {
    DWORD mascaras[3];
    std::memcpy(mascaras, info.colores, sizeof mascaras);
    for (int c = 0; c < 3; ++c) {
      // A mask of 0xF800 gives shift 11, level 31 and divisor 256 / 32 = 8, so the value 255
      // becomes 31 << 11 = 0xF800. An empty mask is marked with shift 32, and its level and table
      // are set to 0 without shifting, since a 32-bit shift of a DWORD is undefined.
      const int desplazamiento = mascaras[c] == 0 ? 32 : std::countr_zero(mascaras[c]);
      const DWORD nivel = desplazamiento >= 32 ? 0 : mascaras[c] >> desplazamiento;
      Formato.Desplazamiento[c] = desplazamiento;
      Formato.Divisor[c] = static_cast<int>(256 / (nivel + 1));
      for (unsigned v = 0; v < 256; ++v)
        Formato.Tabla[c][v] = desplazamiento >= 32 ? 0 : (v / static_cast<unsigned>(Formato.Divisor[c])) << desplazamiento;
    }
    return true;
  }
  // For these depths the shifts, divisors and tables keep the defaults set above; only Bits is
  // filled in.
  return bits == 24 || (bits == 32 && compresion == BI_BITFIELDS);
}

// The drag composite: twice the tile in the probed format, a DIB section whose bytes we write.
bool CrearCompuesto(InfoCompleta& info) {
  // The probed header is reused with a new size, so the composite has the pixel format of the
  // save-under surface. The positive height makes its rows run bottom-up.
  info.header.biWidth = 2 * TamTile.x;
  info.header.biHeight = 2 * TamTile.y;
  // The probe left the byte count of the smaller surface here; zero is allowed for uncompressed
  // formats and avoids a stale size.
  info.header.biSizeImage = 0;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(CompuestoDc.hdc(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                    nullptr, 0);
  if (bitmap == nullptr || bits == nullptr || !CompuestoDc.LoadDib(bitmap, true)) return false;
  CompuestoDc.RealizarPaleta();
  CompuestoBits = static_cast<BYTE*>(bits);
  // DIB rows are padded to 32 bits: a tile 101 wide at 24 bits gives 202 pixels, 606 bytes, stored
  // in 608.
  CompuestoStride = ((info.header.biBitCount * 2 * TamTile.x + 31) / 32) * 4;
  CompuestoAltoMenos1 = 2 * TamTile.y - 1;
  return true;
}

// The source picture as EscalarImagen reads it: rows stored bottom-up, with the colour table used
// only at 8 bits. It borrows its pointers, so the buffers must outlive it.
struct Imagen {
  const BYTE* pixeles;
  int stride;
  int alto;
  int bits;
  const RGBQUAD* colores;
};

// A borrowed view of the die's label pixels, valid only while the ControlDC that loaded them
// lives.
struct Troquel {
  const BYTE* pixeles;
  int stride;
  int alto;
  bool abajo_arriba;
  // Takes y counted from the top and turns it round for a bottom-up bitmap, so callers need not
  // know the stored order.
  const BYTE* Fila(int y) const {
    return pixeles + static_cast<std::ptrdiff_t>(abajo_arriba ? alto - 1 - y : y) * stride;
  }
};

// The mask of piece (r, c): which tile pixels carry its cell's label (or, on the grid's borders, the
// border labels beside it) and lie on the scaled picture. Every piece of the same die cell and the
// same borders gets the same mask.
MascaraPieza CortarMascara(int r, int c, const BuffersCorte& b, const Troquel& troquel, POINT escalada) {
  // The die repeats over the grid, so only the position inside it chooses the labels.
  const int R = TroquelFilas, C = TroquelColumnas;
  const int dr = r % R, dc = c % C;
  const Etiquetas e = EtiquetasDeCelda(dr, dc, R, C);
  const bool primera_fila = r == 0, ultima_fila = r == NumFilas - 1;
  const bool primera_columna = c == 0, ultima_columna = c == NumColumnas - 1;
  const int tw = TamTile.x, th = TamTile.y, pw = TamPestana.x, ph = TamPestana.y;
  MascaraPieza m;
  // One entry more than there are rows: the spans of row y are tramos[inicio[y]] up to, not
  // including, tramos[inicio[y + 1]].
  m.inicio.reserve(static_cast<std::size_t>(th) + 1);
  for (int y = 0; y < th; ++y) {
    m.inicio.push_back(static_cast<int>(m.tramos.size()));
    // The tile starts one tab above its cell. Rows off the picture are skipped only after their
    // inicio entry was pushed, which leaves them an empty range.
    const int py = r * TamCelda.y + y - ph;
    if (py < 0 || py >= escalada.y) continue;
    // The die's margin is one tab wide, so the window of cell (dr, dc) starts at exactly TAMCUERPO
    // times its position, and the tables add the offset inside that window.
    const BYTE* etiquetas = troquel.Fila(b.troquel_y[y] + TAMCUERPO * dr) + TAMCUERPO * dc;
    int desde = -1;
    // Runs one step past the tile, where dentro is false, so that a span touching the right edge
    // is closed too.
    for (int x = 0; x <= tw; ++x) {
      const int px = c * TamCelda.x + x - pw;
      bool dentro = false;
      if (x < tw && px >= 0 && px < escalada.x) {
        const int L = etiquetas[b.troquel_x[x]];
        // On the picture's border nothing may stick out of the cell. The strict comparisons still
        // admit the pixel just after it, which can exist when the division left a remainder: 100
        // pixels in 3 columns make cells of 33, and the last column also takes pixel 99.
        if (L == e.propia) {
          dentro = !((primera_fila && y < ph) || (primera_columna && x < pw) ||
                     (ultima_fila && y > ph + TamCelda.y) || (ultima_columna && x > pw + TamCelda.x));
        } else if (L == e.arriba) {
          // Pixels with a neighbour's label normally belong to that neighbour. At the picture's
          // border there is none, so this piece takes them and its edge comes out straight; the
          // other three sides work alike.
          dentro = primera_fila && y >= ph;
        } else if (L == e.derecha) {
          dentro = ultima_columna && x <= pw + TamCelda.x;
        } else if (L == e.abajo) {
          dentro = ultima_fila && y <= ph + TamCelda.y;
        } else if (L == e.izquierda) {
          dentro = primera_columna && x >= pw;
        }
      }
      if (dentro && desde < 0) desde = x;
      if (!dentro && desde >= 0) {
        // Spans are half-open: desde is inside, x is the first pixel outside.
        m.tramos.push_back(Tramo{desde, x});
        desde = -1;
      }
    }
  }
  // Closes the range of the last row.
  m.inicio.push_back(static_cast<int>(m.tramos.size()));
  MarcarBits(m, tw);
  return m;
}

// The picture scaled in width into the sheet's stored rows, one per distinct picture row. A source
// row is first turned into 4-byte pixels, so that every scaled pixel is one 4-byte store (the spare
// byte of each row takes the last one's fourth byte).
void EscalarImagen(const BuffersCorte& b, const Imagen& img, POINT escalada, int ancho_original,
                   std::uint32_t* fuente_32) {
  static_assert(std::endian::native == std::endian::little);
  std::uint32_t colores[256];
  for (int k = 0; k < 256; ++k) {
    const RGBQUAD& q = img.colores[k];
    colores[k] = q.rgbBlue | static_cast<std::uint32_t>(q.rgbGreen) << 8 | static_cast<std::uint32_t>(q.rgbRed) << 16;
  }
  Hoja& hoja = HojaPiezas;
  int guardada = -1;
  for (int py = 0; py < escalada.y; ++py) {
    if (py == 0 || b.filas[py] != b.filas[py - 1]) {
      ++guardada;
      const BYTE* fuente = img.pixeles + static_cast<std::ptrdiff_t>(img.alto - 1 - b.filas[py]) * img.stride;
      if (img.bits == 24) {
        for (int x = 0; x < ancho_original; ++x, fuente += 3)
          fuente_32[x] = fuente[0] | static_cast<std::uint32_t>(fuente[1]) << 8 | static_cast<std::uint32_t>(fuente[2]) << 16;
      } else {
        for (int x = 0; x < ancho_original; ++x) fuente_32[x] = colores[fuente[x]];
      }
      BYTE* destino = hoja.filas.get() + static_cast<std::ptrdiff_t>(guardada) * hoja.stride;
      for (int px = 0; px < escalada.x; ++px) std::memcpy(destino + 3 * px, &fuente_32[b.columnas[px]], 4);
    }
    hoja.fila_de[py] = guardada;
    hoja.vista[py] = hoja.filas.get() + static_cast<std::ptrdiff_t>(guardada) * hoja.stride;
  }
}

// Every piece's mask, one cut per distinct die cell and border situation.
void CortarMascaras(const BuffersCorte& b, const Troquel& troquel, POINT escalada) {
  const int R = TroquelFilas, C = TroquelColumnas;
  Hoja& hoja = HojaPiezas;
  // Sixteen slots for each die cell: four row situations by four column situations, where bit 1
  // means first, bit 2 last, and both a single row or column. Sharing works because a tab is at
  // most a third of its cell, so the tile of an inner piece never leaves the picture.
  std::vector<int> indice(static_cast<std::size_t>(R) * C * 16, -1);
  hoja.mascaras.clear();
  hoja.mascara.resize(NumPiezas());
  for (int r = 0; r < NumFilas; ++r) {
    const int bordes_fila = (r == 0 ? 1 : 0) | (r == NumFilas - 1 ? 2 : 0);
    for (int c = 0; c < NumColumnas; ++c) {
      const int bordes_columna = (c == 0 ? 1 : 0) | (c == NumColumnas - 1 ? 2 : 0);
      // In a 2 x 2 die, the piece in row 0 and last column 3 of a grid with several rows has cell
      // 1, row bits 1 and column bits 2: slot (1 * 4 + 1) * 4 + 2 = 22.
      int& k = indice[static_cast<std::size_t>(((r % R) * C + c % C) * 4 + bordes_fila) * 4 + bordes_columna];
      if (k < 0) {
        k = static_cast<int>(hoja.mascaras.size());
        hoja.mascaras.push_back(CortarMascara(r, c, b, troquel, escalada));
      }
      // Sixteen bits are enough: TroquelValido limits the die to 64 x 64 cells, so there are at
      // most 4096 * 16 = 65536 masks.
      hoja.mascara[static_cast<std::size_t>(r) * NumColumnas + c] = static_cast<std::uint16_t>(k);
    }
  }
}

// The sheet's stored rows, in the memory of the last game's when it is large enough.
bool ReservarFilas(std::size_t bytes) {
  Hoja& hoja = HojaPiezas;
  // The old block is released before the larger one is requested, so both never exist together,
  // and the zero capacity stays true if the request fails.
  if (hoja.capacidad < bytes) {
    hoja.filas.reset();
    hoja.capacidad = 0;
    hoja.filas = Reservar<BYTE>(bytes);
    if (!hoja.filas) return false;
    hoja.capacidad = bytes;
  }
  hoja.bytes = bytes;
  return true;
}

void Esparcir() {
  const DWORD n = NumPiezas();
  for (DWORD i = 0; i < n; ++i) {
    ListaVistas[i] = i;
    Pieza& p = Piezas[i];
    p = Pieza{};
    // Nonzero means not selected.
    p.Seleccion = 1;
    // Maps a random value in 0..1 to the lower half of the range: with a table 600 high and tiles
    // of 100, y runs from 250 to 500.
    p.Pos.y = static_cast<LONG>((Azar() + 1.0) * (TamMesa.y - TamTile.y) / 2.0);
    p.Pos.x = static_cast<LONG>(Azar() * (TamMesa.x - TamTile.x));
  }
  // Shuffles by swapping, so the list keeps holding each piece once. The index needs Azar() below
  // 1; a value of 1 would give n, past the end.
  for (DWORD k = 0; k < n; ++k) {
    const DWORD a = static_cast<DWORD>(Azar() * n);
    const DWORD b = static_cast<DWORD>(Azar() * n);
    if (a != b) std::swap(ListaVistas[a], ListaVistas[b]);
  }
}

}  // namespace

void MapaTroquel(int celda, int pestana, int tile, int* mapa) {
  // The numerator is never negative (pestana * 200 <= 66 * celda), so the division is a floor.
  for (int i = 0; i < tile; ++i) {
    // With a cell of 100 and a tab of 33, position 0 gives 0, 33 gives 66 and 165 gives 330.
    // Moving by one whole cell adds exactly 200, the distance between two die cells, which is why
    // neighbours agree on their common edge.
    const int m = ((i - pestana) * TAMCUERPO + TAMPESTANA * celda) / celda;
    mapa[i] = std::clamp(m, 0, VENTANA_TROQUEL - 1);
  }
}

bool CalcularGeometria(POINT original, double escala, int filas, int columnas, GeometriaCorte* g) {
  const double ancho = original.x * escala;
  const double alto = original.y * escala;
  // Beyond this a scaled side no longer fits the tile arithmetic; no table comes near it.
  constexpr double MAX_LADO = 1 << 15;
  // Written as a negated test so that a NaN scale, for which every comparison is false, is refused
  // too.
  if (!(ancho >= MINTAMPIEZA && alto >= MINTAMPIEZA && ancho < MAX_LADO && alto < MAX_LADO)) return false;
  g->Escalada = Vec(static_cast<LONG>(ancho), static_cast<LONG>(alto));
  // A grid without rows or columns, or finer than the scaled picture, has no pieces to cut.
  if (g->Escalada.x < MINTAMPIEZA || g->Escalada.y < MINTAMPIEZA || filas < 1 || columnas < 1 ||
      columnas > g->Escalada.x || filas > g->Escalada.y)
    return false;
  // Cells are cut down to whole pixels, so the grid may end a little before the picture does.
  g->Celda = Vec(static_cast<LONG>(g->Escalada.x / static_cast<double>(columnas)),
                 static_cast<LONG>(g->Escalada.y / static_cast<double>(filas)));
  // The tab keeps the die's proportion of 66 to 200: a cell of 100 gets a tab of 33 and a tile of
  // 166.
  g->Pestana = Vec(static_cast<LONG>(g->Celda.x * 66.0 / 200.0), static_cast<LONG>(g->Celda.y * 66.0 / 200.0));
  g->Tile = g->Celda + g->Pestana + g->Pestana;
  return true;
}

bool TroquelValido(const BITMAPINFOHEADER* dh, int filas, int columnas) {
  // Checked before the products below, which it also keeps small: 64 cells make 12932 pixels.
  if (filas < 1 || columnas < 1 || filas > 64 || columnas > 64) return false;
  const int ancho_troquel = columnas * TAMCUERPO + 2 * TAMPESTANA;
  const int alto_troquel = filas * TAMCUERPO + 2 * TAMPESTANA;
  return dh != nullptr && dh->biBitCount == 8 && dh->biWidth == ancho_troquel &&
         std::abs(dh->biHeight) == alto_troquel && dh->biCompression == BI_RGB;
}

bool PicarPuzzle(int filas_troquel, int columnas_troquel, DWORD id_troquel, bool nuevo) {
  DebugStop(PuzzleExiste(), "se debe cerrar primero el puzzle anterior");
  DebugStop(filas_troquel < 1, "valor muy bajo");
  DebugStop(columnas_troquel < 1, "valor muy bajo");
  // Going on would overwrite the puzzle in play or divide by a zero die size.
  if (PuzzleExiste() || filas_troquel < 1 || columnas_troquel < 1) return false;
  MostrarCursor(CursorEspera);
  TroquelId = id_troquel;

  const POINT original = ilActual.GetSize();
  const int alto_original = std::abs(original.y);
  if (original.x <= 0 || alto_original == 0) {
    MostrarCursor(CursorFlecha);
    return false;
  }
  TroquelFilas = filas_troquel;
  TroquelColumnas = columnas_troquel;
  GeometriaCorte geometria;
  if (!CalcularGeometria(Vec(original.x, alto_original), Escala, NumFilas, NumColumnas, &geometria)) {
    MostrarCursor(CursorFlecha);
    return false;
  }
  const POINT escalada = geometria.Escalada;
  TamCelda = geometria.Celda;
  TamPestana = geometria.Pestana;
  TamTile = geometria.Tile;

  InfoCompleta info_imagen{};
  ilActual.FillBitmapInfoStruct(reinterpret_cast<BITMAPINFO*>(&info_imagen));
  const int bits = info_imagen.header.biBitCount;
  DebugStop(bits != 8 && bits != 24, "resolucion invalida");
  if (bits != 8 && bits != 24) {
    MostrarCursor(CursorFlecha);
    return false;
  }
  const int stride = ((original.x * bits + 31) / 32) * 4;

  const std::size_t n = NumPiezas();
  BuffersCorte b;
  b.columnas = Reservar<int>(escalada.x);
  b.filas = Reservar<int>(escalada.y);
  b.troquel_x = Reservar<int>(TamTile.x);
  b.troquel_y = Reservar<int>(TamTile.y);
  b.imagen = Reservar<BYTE>(static_cast<std::size_t>(stride) * alto_original);
  b.fuente_32 = Reservar<std::uint32_t>(original.x);
  const int filas_guardadas = std::min(alto_original, static_cast<int>(escalada.y));
  HojaPiezas.stride = (3 * static_cast<int>(escalada.x) + 4) & ~3;
  const bool hoja = ReservarFilas(static_cast<std::size_t>(HojaPiezas.stride) * filas_guardadas + HOLGURA_HOJA);
  b.piezas = Reservar<Pieza>(n);
  b.lista = Reservar<DWORD>(n);
  for (auto& aux : b.aux) aux = Reservar<DWORD>(n);
  if (!b.columnas || !b.filas || !b.troquel_x || !b.troquel_y || !b.imagen || !b.fuente_32 || !hoja || !b.piezas ||
      !b.lista || !b.aux[0] || !b.aux[1] || !b.aux[2] || !b.aux[3]) {
    b = BuffersCorte{};
    CerrarPuzzle(true);
    return false;
  }

  ControlDC troquel;
  troquel.LoadResBitmap(id_troquel);
  const HIMAGE die = static_cast<HIMAGE>(troquel);
  const BITMAPINFOHEADER* dh = die != nullptr ? ImageHeader(die) : nullptr;
  const int ancho_troquel = columnas_troquel * TAMCUERPO + 2 * TAMPESTANA;
  const int alto_troquel = filas_troquel * TAMCUERPO + 2 * TAMPESTANA;
  const bool troquel_valido = TroquelValido(dh, filas_troquel, columnas_troquel);
  DebugStop(!troquel_valido, "este troquel tiene dimensiones invalidas");
  if (!troquel_valido) {
    MostrarCursor(CursorFlecha);
    return false;
  }

  FondoArrastreDc.AjustarTam(TamTile, true);
  FondoArrastreDc.RealizarPaleta();
  InfoCompleta formato{};
  if (!ProbarFormato(formato) || !CrearCompuesto(formato)) {
    MostrarCursor(CursorFlecha);
    return false;
  }

  for (int i = 0; i < escalada.x; ++i) b.columnas[i] = std::min(static_cast<int>(i / Escala), original.x - 1);
  for (int j = 0; j < escalada.y; ++j) b.filas[j] = std::min(static_cast<int>(j / Escala), alto_original - 1);
  MapaTroquel(TamCelda.x, TamPestana.x, TamTile.x, b.troquel_x.get());
  MapaTroquel(TamCelda.y, TamPestana.y, TamTile.y, b.troquel_y.get());
  if (!ilActual.GetDibFromFile(b.imagen.get())) {
    MostrarCursor(CursorFlecha);
    return false;
  }

  const Imagen img{b.imagen.get(), stride, alto_original, bits, info_imagen.colores};
  const Troquel t{ImagePixels(die), (ancho_troquel + 3) & ~3, alto_troquel, dh->biHeight > 0};
  HojaPiezas.fila_de.resize(static_cast<std::size_t>(escalada.y));
  HojaPiezas.vista.resize(static_cast<std::size_t>(escalada.y));
  EscalarImagen(b, img, escalada, original.x, b.fuente_32.get());
  CortarMascaras(b, t, escalada);
  HojaPiezas.existe = true;
  Piezas = std::move(b.piezas);
  ListaVistas = std::move(b.lista);
  for (int k = 0; k < 4; ++k) ListaAux[k] = std::move(b.aux[k]);
  // Without the memory for the relief the pieces are drawn flat.
  if (Relieve) PrepararRelieve();

  PararReloj();
  ResueltoJugando = false;
  ActualizarLupa();
  if (!nuevo) {
    MostrarCursor(CursorFlecha);
    return true;
  }
  Modificado = false;
  Terminado = false;
  RelojPendiente = true;
  SegundosJuego = 0;
  HintsUsados = 0;
  for (int v = 0; v < NUMVISTAS; ++v) VistaCuenta[v] = VistaInicio[v] = 0;
  VistaCuenta[VISTA_MESA] = static_cast<DWORD>(n);
  Esparcir();
  ActualizarConteoTimer(0, 0, 0, 0);
  MostrarCursor(CursorFlecha);
  return true;
}

bool NuevoPuzzle(int filas_troquel, int columnas_troquel, DWORD id_troquel) {
  const bool hecho = PicarPuzzle(filas_troquel, columnas_troquel, id_troquel, true);
  for (int v = 0; v < NUMVISTAS; ++v) PintarVistaCompleta(v, true);
  return hecho;
}
