#include "puzzle/partida_aparte.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "controls/zr_objects.h"
#include "puzzle/avisos.h"
#include "puzzle/historia.h"
#include "puzzle/picar.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/reloj.h"
#include "puzzle/vistas.h"
#include "util/debug.h"
#include "win32/user.h"

namespace {

struct Partida {
  std::string Imagen;
  double Escala = 1.0;
  int Filas = 0;
  int Columnas = 0;
  int TroquelFilas = 0;
  int TroquelColumnas = 0;
  DWORD TroquelId = 0;
  std::vector<Pieza> Piezas;
  std::vector<DWORD> Lista;
  DWORD Cuentas[NUMVISTAS] = {};
  DWORD Segundos = 0;
  int Hints = 0;
  bool Terminado = false;
  bool ResueltoJugando = false;
  bool RelojPendiente = false;
  bool RelojCorria = false;
  bool Pausado = false;
  bool Modificado = false;
  HistoriaAparte Historia;
};

std::optional<Partida> Aparte;

Partida Tomar() {
  Partida p;
  const int largo = ilActual.GetImageFileName(nullptr, 0);
  if (largo > 0) {
    std::vector<char> ruta(static_cast<std::size_t>(largo));
    ilActual.GetImageFileName(ruta.data(), largo);
    p.Imagen = ruta.data();
  }
  p.Escala = Escala;
  p.Filas = NumFilas;
  p.Columnas = NumColumnas;
  p.TroquelFilas = TroquelFilas;
  p.TroquelColumnas = TroquelColumnas;
  p.TroquelId = TroquelId;
  const DWORD n = NumPiezas();
  p.Piezas.assign(Piezas.get(), Piezas.get() + n);
  p.Lista.assign(ListaVistas.get(), ListaVistas.get() + n);
  std::copy(VistaCuenta, VistaCuenta + NUMVISTAS, p.Cuentas);
  p.Segundos = SegundosJuego;
  p.Hints = HintsUsados;
  p.Terminado = Terminado;
  p.ResueltoJugando = ResueltoJugando;
  p.RelojPendiente = RelojPendiente;
  p.RelojCorria = TimerReloj != 0;
  p.Pausado = Pausado;
  p.Modificado = Modificado;
  p.Historia = SacarHistoria();
  return p;
}

}  // namespace

void ApartarPartida() {
  Aparte.reset();
  if (PuzzleExiste()) Aparte = Tomar();
  ResetPuzzle();
}

bool HayPartidaAparte() { return Aparte.has_value(); }

const char* ImagenPartidaAparte() { return Aparte ? Aparte->Imagen.c_str() : nullptr; }

void OlvidarPartidaAparte() { Aparte.reset(); }

bool DevolverPartida() {
  DebugStop(PuzzleExiste(), "se debe cerrar primero el puzzle anterior");
  if (!Aparte || PuzzleExiste()) return false;
  Partida p = std::move(*Aparte);
  Aparte.reset();
  if (!ilActual.OpenImageFile(p.Imagen.c_str())) return false;
  Escala = p.Escala;
  NumFilas = p.Filas;
  NumColumnas = p.Columnas;
  if (!PicarPuzzle(p.TroquelFilas, p.TroquelColumnas, p.TroquelId, false) || NumPiezas() != p.Piezas.size()) {
    CerrarPuzzle(true);
    return false;
  }
  PonerPiezas(p.Piezas.data(), p.Lista.data(), p.Cuentas);
  SegundosJuego = p.Segundos;
  HintsUsados = p.Hints;
  Terminado = p.Terminado;
  ResueltoJugando = p.ResueltoJugando;
  RelojPendiente = p.RelojPendiente;
  Pausado = p.Pausado;
  Modificado = p.Modificado;
  DevolverHistoria(std::move(p.Historia));
  if (p.RelojCorria) IniciarReloj();

  for (int v = 0; v < NUMVISTAS; ++v) {
    PintarVistaCompleta(v, true);
    HWND hwnd = Vistas[v].Hwnd;
    if (VistaCuenta[v] != 0 && hwnd != nullptr)
      SendMessage(GetParent(hwnd), WM_ZRMESSAGE, PZ_OCUPADO, reinterpret_cast<LPARAM>(hwnd));
  }
  ActualizarLupa();
  const DWORD s = SegundosJuego;
  ActualizarConteoTimer(s, s / 3600, (s / 60) % 60, s % 60);
  return true;
}
