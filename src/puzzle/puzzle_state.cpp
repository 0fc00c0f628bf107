#include "puzzle/puzzle_state.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "controls/zr_objects.h"
#include "puzzle/avisos.h"
#include "puzzle/historia.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle_window.h"
#include "puzzle/relieve.h"
#include "puzzle/vistas.h"
#include "util/debug.h"
#include "win32/user.h"

ImageLoader ilActual;
double Escala = 1.0;
int NumFilas = 0;
int NumColumnas = 0;
POINT TamCelda{0, 0};
POINT TamPestana{0, 0};
POINT TamTile{0, 0};
int TroquelFilas = 0;
int TroquelColumnas = 0;
DWORD TroquelId = 0;

Hoja HojaPiezas;
std::unique_ptr<Pieza[]> Piezas;
std::unique_ptr<DWORD[]> ListaVistas;
std::unique_ptr<DWORD[]> ListaAux[4];
DWORD VistaInicio[NUMVISTAS] = {};
DWORD VistaCuenta[NUMVISTAS] = {};

DWORD SegundosJuego = 0;
int HintsUsados = 0;
bool Terminado = false;
bool ResueltoJugando = false;
bool RelojPendiente = false;
bool Pausado = false;
bool Modificado = false;
UINT_PTR TimerReloj = 0;

FormatoPantalla Formato;
ControlDC FondoArrastreDc(true);
ControlDC CompuestoDc(true);
BYTE* CompuestoBits = nullptr;
int CompuestoStride = 0;
int CompuestoAltoMenos1 = -1;

POINT TamMesa{0, 0};

void MoverBloque(DWORD from, DWORD count, DWORD to) {
  if (from == to) return;
  const DWORD n = PuzzleExiste() ? NumPiezas() : 0;
  DebugStop(from >= n || to >= n, "buffers salen del rango indicado");
  DebugStop(from + count > n, "sale del rango");
  DebugStop(to + count > n, "se sale del rango");
  // Going on would read or write outside the lists.
  if (from >= n || to >= n || from + count > n || to + count > n) return;

  // `to` is where the block starts once moved. With A B C D E F, from 1, count 2 and to 3, B C is
  // saved, D E slides down to 1, and B C lands at 3: A D E B C F. The saved copy overwrites
  // ListaAux[0].
  DWORD* lista = ListaVistas.get();
  DWORD* bloque = ListaAux[0].get();
  std::memcpy(bloque, lista + from, count * sizeof(DWORD));
  if (from < to) {
    std::memmove(lista + from, lista + from + count, (to - from) * sizeof(DWORD));
  } else {
    std::memmove(lista + to + count, lista + to, (from - to) * sizeof(DWORD));
  }
  std::memcpy(lista + to, bloque, count * sizeof(DWORD));
}

void PonerPiezas(const Pieza* piezas, const DWORD* lista, const DWORD* cuentas) {
  const DWORD n = NumPiezas();
  std::copy(piezas, piezas + n, Piezas.get());
  std::copy(lista, lista + n, ListaVistas.get());
  DWORD inicio = 0;
  for (int v = 0; v < NUMVISTAS; ++v) {
    VistaInicio[v] = inicio;
    VistaCuenta[v] = cuentas[v];
    inicio += cuentas[v];
  }
}

bool ListasValidas() {
  if (!PuzzleExiste()) return false;
  const DWORD n = NumPiezas();
  DWORD inicio = 0;
  for (int v = 0; v < NUMVISTAS; ++v) {
    // Comparing with n - inicio instead of adding first keeps a huge count from wrapping past 32
    // bits; inicio never exceeds n here.
    if (VistaInicio[v] != inicio || VistaCuenta[v] > n - inicio) return false;
    inicio += VistaCuenta[v];
  }
  if (inicio != n) return false;
  std::vector<bool> visto(n, false);
  for (DWORD k = 0; k < n; ++k) {
    const DWORD i = ListaVistas[k];
    if (i >= n || visto[i]) return false;
    visto[i] = true;
    if (Piezas[i].Grupo > n) return false;
  }
  return true;
}

void LiberarHoja() {
  DebugStop(PuzzleExiste(), "el puzzle existe");
  if (PuzzleExiste()) return;
  HojaPiezas = Hoja{};
  SoltarMemoriaRelieve();
}

// Words run down columns 64 pixels wide, with a blank column at each side and MARGEN_BITS blank
// rows above and below. A width of 130 gives 3 + 2 columns; pixel tx 70 sets bit 6 of column 2.
// `inicio` needs one entry more than there are rows.
void MarcarBits(MascaraPieza& m, int ancho) {
  const int alto = static_cast<int>(m.inicio.size()) - 1;
  const int columnas = (ancho + 63) / 64 + 2;
  m.alto_bits = alto + 2 * MARGEN_BITS;
  m.bits.assign(static_cast<std::size_t>(columnas) * m.alto_bits, 0);
  // The box starts inside out so that the first run sets it; x1 and y1 are one past the last
  // pixel.
  m.x0 = ancho;
  m.x1 = 0;
  m.y0 = alto;
  m.y1 = 0;
  for (int ty = 0; ty < alto; ++ty) {
    for (int k = m.inicio[ty]; k < m.inicio[ty + 1]; ++k) {
      const Tramo t = m.tramos[k];
      m.x0 = std::min(m.x0, t.x0);
      m.x1 = std::max(m.x1, t.x1);
      m.y0 = std::min(m.y0, ty);
      m.y1 = ty + 1;
      for (int tx = t.x0; tx < t.x1; ++tx) {
        m.bits[static_cast<std::size_t>(tx / 64 + 1) * m.alto_bits + MARGEN_BITS + ty] |= 1ull << (tx % 64);
      }
    }
  }
  if (m.x0 >= m.x1) m.x0 = m.x1 = m.y0 = m.y1 = 0;
}

std::size_t BytesHoja() {
  if (!PuzzleExiste()) return 0;
  std::size_t bytes = HojaPiezas.bytes + HojaPiezas.fila_de.size() * sizeof(int) +
                      HojaPiezas.mascara.size() * sizeof(std::uint16_t);
  for (const MascaraPieza& m : HojaPiezas.mascaras)
    bytes += m.tramos.size() * sizeof(Tramo) + m.inicio.size() * sizeof(int) + m.bits.size() * sizeof(std::uint64_t);
  const RelieveHoja& rh = RelieveActual;
  if (!rh.activo) return bytes;
  bytes += static_cast<std::size_t>(HojaPiezas.stride) * HojaPiezas.vista.size();
  for (const Aspecto& a : rh.aspectos)
    bytes += a.bisel.size() * sizeof(Aspecto::Bisel) + NIVELES_SOMBRA * a.sombra[0].size() * sizeof(std::uint64_t);
  return bytes;
}

void PararReloj() {
  if (TimerReloj != 0) KillTimer(nullptr, TimerReloj);
  TimerReloj = 0;
}

void CerrarPuzzle(bool repintar) {
  BorrarHistoria();
  HojaPiezas.existe = false;
  HojaPiezas.bytes = 0;
  LiberarRelieve();
  HojaPiezas.mascaras.clear();
  Piezas.reset();
  ListaVistas.reset();
  for (auto& lista : ListaAux) lista.reset();

  for (int v = 0; v < NUMVISTAS; ++v) {
    if (VistaCuenta[v] != 0) {
      HWND hwnd = Vistas[v].Hwnd;
      SendMessage(GetParent(hwnd), WM_ZRMESSAGE, PZ_VACIO, reinterpret_cast<LPARAM>(hwnd));
    }
    VistaCuenta[v] = 0;
    VistaInicio[v] = 0;
  }
  if (repintar) {
    for (int v = 0; v < NUMVISTAS; ++v) PintarVistaCompleta(v, true);
    ActualizarConteoTimer(0, 0, 0, 0);
    ActualizarLupa();
  }
  ilActual.CloseImageFile();
  RelojPendiente = false;
  ResueltoJugando = false;
  PararReloj();
  MostrarCursor(CursorFlecha);
}

void ResetPuzzle() { CerrarPuzzle(true); }
