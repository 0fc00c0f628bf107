#include "puzzle/reloj.h"

#include <algorithm>
#include <cstdint>

#include "controls/zr_objects.h"
#include "puzzle/avisos.h"
#include "puzzle/historia.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/soltar.h"
#include "puzzle/vistas.h"
#include "util/debug.h"
#include "util/geometry.h"
#include "win32/user.h"

namespace {

DWORD CuentaGrupos() {
  const DWORD n = NumPiezas();
  DWORD grupos = 0;
  // A group's identifier is one more than its largest piece, so just that piece counts for it:
  // with 2, 5 and 6 joined as group 7, only piece 6 does. Loose pieces count singly.
  for (DWORD i = 0; i < n; ++i) grupos += Piezas[i].Grupo == 0 || Piezas[i].Grupo == i + 1;
  return grupos;
}

// Where piece b lies beside piece a, when it is one of a's four neighbours.
bool LugarVecino(DWORD a, DWORD b, POINT* lugar) {
  const DWORD columnas = static_cast<DWORD>(NumColumnas);
  const POINT p = Piezas[a].Pos;
  // With 4 columns, pieces 3 and 4 have consecutive numbers but lie on different rows, so the side
  // neighbours need this test.
  const bool misma_fila = a / columnas == b / columnas;
  if (a >= columnas && b == a - columnas) {
    *lugar = Vec(p.x, p.y - TamCelda.y);
  } else if (b == a + 1 && misma_fila) {
    *lugar = Vec(p.x + TamCelda.x, p.y);
  } else if (b == a + columnas) {
    *lugar = Vec(p.x, p.y + TamCelda.y);
  } else if (a >= 1 && b == a - 1 && misma_fila) {
    *lugar = Vec(p.x - TamCelda.x, p.y);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void CALLBACK RelojPuzzle(HWND, UINT, UINT_PTR, DWORD) {
  DebugStop(Terminado, "si ya se termino el puzzle por que sigo contando?");
  if (Pausado || SegundosJuego >= MAX_SEGUNDOS_JUEGO) return;
  ++SegundosJuego;
  const DWORD s = SegundosJuego;
  const DWORD horas = s / 3600;
  ActualizarConteoTimer(s, horas, s / 60 - horas * 60, s - s / 60 * 60);
}

void IniciarReloj() {
  PararReloj();
  TimerReloj = SetTimer(nullptr, 0, 1000, RelojPuzzle);
}

void PausePuzzleTimer() { Pausado = true; }
void ResumePuzzleTimer() { Pausado = false; }

int LimiteHints() { return static_cast<int>(NumFilas * NumColumnas * static_cast<double>(PORCENT_HINTS) / 100.0); }

void InformacionPuzzle(int* piezas, int* porcentaje, int* puntuacion) {
  *piezas = *porcentaje = *puntuacion = 0;
  if (!PuzzleExiste()) return;
  // With 100 pieces in 40 groups, 60 of 99 joins are made, which truncates to 60 percent. With 2
  // hints and 700 seconds the score is 60 * 98 * 100 * 10 / 101, or 58217.
  const DWORD n = NumPiezas();
  *piezas = static_cast<int>(n);
  // A single piece is a finished puzzle; N - 1 would be a division by zero.
  const int hecho = n > 1 ? static_cast<int>((n - CuentaGrupos()) * 100.0 / (n - 1)) : 100;
  *porcentaje = hecho;
  // From about 1 466 pieces with little time on the clock the score passes 32 bits: it is computed in
  // 64 and kept within the records file's 32-bit field.
  const auto puntos =
      static_cast<std::int64_t>(hecho * (static_cast<double>(n) - HintsUsados) * n * 10.0 / (SegundosJuego / 7 + 1));
  *puntuacion = static_cast<int>(std::clamp<std::int64_t>(puntos, 0, INT32_MAX));
}

void Rendirse() {
  if (Terminado || !PuzzleExiste()) return;
  Terminado = true;
  BorrarHistoria();
  const DWORD n = NumPiezas();
  for (int v = 0; v < NUMVISTAS; ++v) {
    VistaInicio[v] = 0;
    VistaCuenta[v] = 0;
  }
  VistaCuenta[VISTA_MESA] = n;

  const POINT mesa = TamVista(VISTA_MESA);
  const POINT margen = Vec(static_cast<LONG>((TamTile.x - TamCelda.x) / 2.0),
                           static_cast<LONG>((TamTile.y - TamCelda.y) / 2.0));
  // Pos is a tile's corner, so the margin around the cell is taken off to centre the cells
  // themselves. On a 947-wide table, 10 cells of 50 start at 223; with tiles of 82 the first tile
  // starts at 207.
  const POINT origen =
      Vec((mesa.x - TamCelda.x * NumColumnas) / 2, (mesa.y - TamCelda.y * NumFilas) / 2) - margen;
  for (DWORD i = 0; i < n; ++i) {
    Pieza& p = Piezas[i];
    p.Pos = origen + Vec(TamCelda.x * static_cast<LONG>(i % NumColumnas), TamCelda.y * static_cast<LONG>(i / NumColumnas));
    p.Grupo = n;
    p.Seleccion = 1;
  }
  for (int b = 0; b < NUMBOXS; ++b) {
    HWND vista = Vistas[b].Hwnd;
    HWND marco = GetParent(vista);
    ShowWindow(marco, SW_HIDE);
    SendMessage(marco, WM_ZRMESSAGE, PZ_VACIO, reinterpret_cast<LPARAM>(vista));
    PintarVistaCompleta(b, false);
  }
  PintarVistaCompleta(VISTA_MESA, true);
  UpdateWindow(Vistas[VISTA_MESA].Hwnd);
  RelojPendiente = false;
  PararReloj();
}

bool Hint() {
  if (Terminado || !PuzzleExiste()) return true;
  const DWORD cuenta = VistaCuenta[VISTA_MESA];
  for (DWORD p = 0; p < cuenta; ++p) {
    const DWORD a = PiezaDeVista(VISTA_MESA, p);
    for (DWORD q = p + 1; q < cuenta; ++q) {
      const DWORD b = PiezaDeVista(VISTA_MESA, q);
      // Loose pieces all carry 0, so equal zeros don't mean the pair is joined.
      if (Piezas[a].Grupo != 0 && Piezas[a].Grupo == Piezas[b].Grupo) continue;
      POINT lugar;
      if (!LugarVecino(a, b, &lugar)) continue;
      PrepararPaso();
      if (Seleccionada(b)) {
        Piezas[b].Seleccion = 1;
        PintarVista(VISTA_MESA, Piezas[b].Pos, TamTile, true);
      }
      JuntarSeleccion(VISTA_MESA, q, false);
      SoltarPieza(VISTA_MESA, VISTA_MESA, b, lugar);
      ConfirmarPaso();
      ++HintsUsados;
      // With 48 pieces the limit is 9: the ninth hint still joins its pair but answers false.
      // Nothing here refuses a tenth, so the caller has to stop.
      return HintsUsados < LimiteHints();
    }
  }
  return true;
}
