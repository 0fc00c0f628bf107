#pragma once
// The process-wide puzzle state: the grid and its sizes, the piece sheet, the piece records, the
// view lists with their starts and counts, the game flags and the drawing surfaces of the drag.
// "The puzzle exists" means the piece sheet is allocated. Walks of a view's list are bounded by that
// view's count, and every count and start stays inside the N entries of the list.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "puzzle/hoja.h"
#include "util/control_dc.h"
#include "util/image_loader.h"
#include "win32/types.h"

constexpr int NUMBOXS = 6;
constexpr int NUMVISTAS = 7;
constexpr int VISTA_MESA = 6;  // the table; views 0..5 are the boxes
constexpr int ID_VISTA = 100;  // control identifier of view v (and of box button v) = 100 + v

constexpr int TAMCUERPO = 200;  // side of a die cell
constexpr int TAMPESTANA = 66;  // the die's border: the farthest a tab may reach
constexpr int MINTAMPIEZA = 45;
constexpr int MAXTAMPIEZA = 150;
constexpr int PORCENT_HINTS = 20;

// WM_ZRMESSAGE codes of the engine's windows (wParam), lParam = the window.
constexpr WPARAM PZ_ACTUALIZE = 0;
constexpr WPARAM PZ_VACIO = 1;    // a view became empty
constexpr WPARAM PZ_OCUPADO = 2;  // a view became non-empty

// The piece record, written to saved files byte for byte.
struct Pieza {
  DWORD Grupo;     // 0 = loose; else 1 + the largest piece number of the group
  BYTE Seleccion;  // 1 = not selected, 0 = selected by the rubber band
  BYTE Relleno[3];
  POINT Pos;       // top-left of the piece's tile in its view
};
static_assert(sizeof(Pieza) == 16);
static_assert(offsetof(Pieza, Seleccion) == 4 && offsetof(Pieza, Pos) == 8);

// How a dragged piece's pixels are written into the drag composite.
struct FormatoPantalla {
  int Bits = 0;  // 16, 24 or 32
  int Desplazamiento[3] = {};  // 16 bits: red, green, blue
  int Divisor[3] = {1, 1, 1};
  // 16 bits: Tabla[c][v] = (v / Divisor[c]) << Desplazamiento[c]; a pixel is the sum of its three.
  std::uint32_t Tabla[3][256] = {};
};

extern ImageLoader ilActual;
extern double Escala;
extern int NumFilas;
extern int NumColumnas;
extern POINT TamCelda;
extern POINT TamPestana;
extern POINT TamTile;
extern int TroquelFilas;
extern int TroquelColumnas;
extern DWORD TroquelId;

extern std::unique_ptr<Pieza[]> Piezas;
extern std::unique_ptr<DWORD[]> ListaVistas;
extern std::unique_ptr<DWORD[]> ListaAux[4];
extern DWORD VistaInicio[NUMVISTAS];
extern DWORD VistaCuenta[NUMVISTAS];

extern DWORD SegundosJuego;
extern int HintsUsados;
extern bool Terminado;
// The player's own last join finished this puzzle in this session: only then does its score count
// for the honour roll (giving up joins everything at once, and a finished game from a file was
// counted, or given up, when it was played).
extern bool ResueltoJugando;
extern bool RelojPendiente;
extern bool Pausado;
extern bool Modificado;
extern UINT_PTR TimerReloj;

extern FormatoPantalla Formato;
// Background under the dragged piece (tile-sized) and the scratch picture of a drag move (twice the
// tile, display format, a DIB section whose bytes the engine writes).
extern ControlDC FondoArrastreDc;
extern ControlDC CompuestoDc;
extern BYTE* CompuestoBits;
extern int CompuestoStride;
extern int CompuestoAltoMenos1;

// The table view's size: screen width - 77 by screen height - 128 (set by ShowPuzzle).
extern POINT TamMesa;

inline bool PuzzleExiste() { return HojaPiezas.existe; }
inline DWORD NumPiezas() { return static_cast<DWORD>(NumFilas) * static_cast<DWORD>(NumColumnas); }
// Piece at list position k of view v; the caller keeps k below the view's count.
inline DWORD PiezaDeVista(int v, DWORD k) { return ListaVistas[VistaInicio[v] + k]; }
inline bool Seleccionada(DWORD i) { return Piezas[i].Seleccion == 0; }
inline const MascaraPieza& MascaraDe(DWORD i) { return HojaPiezas.mascaras[HojaPiezas.mascara[i]]; }
// Where the top-left of piece i's tile lies on the scaled picture (outside it on the first row and
// column).
inline POINT OrigenPieza(DWORD i) {
  return POINT{static_cast<LONG>(i % NumColumnas) * TamCelda.x - TamPestana.x,
               static_cast<LONG>(i / NumColumnas) * TamCelda.y - TamPestana.y};
}
// Scaled picture pixel (px, py): blue, green, red.
inline const BYTE* PixelEscalado(int px, int py) {
  return HojaPiezas.filas.get() + static_cast<std::ptrdiff_t>(HojaPiezas.fila_de[py]) * HojaPiezas.stride + 3 * px;
}
// Scaled picture pixel (px, py) as the views show it: bevelled with the relief.
inline const BYTE* PixelVisto(int px, int py) { return HojaPiezas.vista[static_cast<std::size_t>(py)] + 3 * px; }
// The colour of pixel (tx, ty) of piece i's tile, counted from the tile's top-left; only inside pixels
// have one.
inline const BYTE* PixelHoja(DWORD i, int tx, int ty) {
  const POINT o = OrigenPieza(i);
  return PixelEscalado(o.x + tx, o.y + ty);
}
// Whether pixel (tx, ty) of piece i's tile (inside the tile) belongs to the piece.
inline bool DentroHoja(DWORD i, int tx, int ty) {
  const MascaraPieza& m = MascaraDe(i);
  for (int k = m.inicio[ty]; k < m.inicio[ty + 1]; ++k) {
    if (tx < m.tramos[k].x0) return false;
    if (tx < m.tramos[k].x1) return true;
  }
  return false;
}

// Whether the view lists and records are a consistent puzzle: the seven segments follow each other
// and hold N entries in all, every piece number below N appears once, and every group identifier is
// at most N. Every walk of the engine relies on this; state read from outside is checked with it.
bool ListasValidas();

// Moves `count` entries of the view-list array from position `from` to position `to`, shifting the
// entries in between into the vacated place.
void MoverBloque(DWORD from, DWORD count, DWORD to);

// Puts N records, the N-entry view list and the seven view counts of the cut puzzle in place; the
// views' starts follow from the counts.
void PonerPiezas(const Pieza* piezas, const DWORD* lista, const DWORD* cuentas);

void CerrarPuzzle(bool repintar);
void ResetPuzzle();

// Stops the one-second clock if it runs.
void PararReloj();
