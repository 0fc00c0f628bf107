#include "puzzle/historia.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

#include "controls/zr_objects.h"
#include "puzzle/arrastre.h"
#include "puzzle/avisos.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/vistas.h"
#include "win32/user.h"

namespace {

struct Foto {
  std::vector<Pieza> piezas;
  std::vector<DWORD> lista;
  DWORD cuentas[NUMVISTAS] = {};

  std::size_t Bytes() const { return piezas.size() * sizeof(Pieza) + lista.size() * sizeof(DWORD) + sizeof(*this); }
};

std::deque<Foto> Atras;
std::vector<Foto> Adelante;
std::optional<Foto> Preparada;
std::size_t Bytes = 0;

Foto Tomar() {
  const DWORD n = NumPiezas();
  Foto f;
  f.piezas.assign(Piezas.get(), Piezas.get() + n);
  f.lista.assign(ListaVistas.get(), ListaVistas.get() + n);
  std::copy(VistaCuenta, VistaCuenta + NUMVISTAS, f.cuentas);
  return f;
}

bool Igual(const Foto& f) {
  const DWORD n = NumPiezas();
  return f.piezas.size() == n && std::equal(f.cuentas, f.cuentas + NUMVISTAS, VistaCuenta) &&
         std::memcmp(f.lista.data(), ListaVistas.get(), n * sizeof(DWORD)) == 0 &&
         std::memcmp(f.piezas.data(), Piezas.get(), n * sizeof(Pieza)) == 0;
}

// The view each piece lies in, from a list and its counts.
std::vector<int> VistaDe(const DWORD* lista, const DWORD* cuentas, DWORD n) {
  std::vector<int> vista(n, 0);
  DWORD k = 0;
  for (int v = 0; v < NUMVISTAS; ++v) {
    for (DWORD c = 0; c < cuentas[v] && k < n; ++c, ++k) vista[lista[k]] = v;
  }
  return vista;
}

void Notificar(int v, WPARAM codigo) {
  HWND hwnd = Vistas[v].Hwnd;
  if (hwnd != nullptr) SendMessage(GetParent(hwnd), WM_ZRMESSAGE, codigo, reinterpret_cast<LPARAM>(hwnd));
}

// Puts f in place; the state it replaces comes back.
Foto Poner(Foto f) {
  Foto antes = Tomar();
  const DWORD n = NumPiezas();
  PonerPiezas(f.piezas.data(), f.lista.data(), f.cuentas);
  // Only the views whose pieces or stacking changed are recomposed.
  bool cambio[NUMVISTAS] = {};
  const std::vector<int> vieja = VistaDe(antes.lista.data(), antes.cuentas, n);
  const std::vector<int> nueva = VistaDe(f.lista.data(), f.cuentas, n);
  DWORD inicio_viejo = 0;
  for (int v = 0; v < NUMVISTAS; ++v) {
    cambio[v] = antes.cuentas[v] != f.cuentas[v] ||
                std::memcmp(antes.lista.data() + inicio_viejo, f.lista.data() + VistaInicio[v], f.cuentas[v] * sizeof(DWORD)) != 0;
    inicio_viejo += antes.cuentas[v];
  }
  for (DWORD i = 0; i < n; ++i) {
    if (std::memcmp(&antes.piezas[i], &f.piezas[i], sizeof(Pieza)) == 0) continue;
    cambio[vieja[i]] = true;
    cambio[nueva[i]] = true;
  }
  for (int v = 0; v < NUMVISTAS; ++v) {
    if (cambio[v]) PintarVistaCompleta(v, true);
    if ((antes.cuentas[v] == 0) != (f.cuentas[v] == 0)) Notificar(v, f.cuentas[v] == 0 ? PZ_VACIO : PZ_OCUPADO);
  }
  Modificado = true;
  return antes;
}

// Copies of another game never get here (every new game starts a new history); the size check only
// keeps a copy from being written past the records.
bool SePuede(const Foto& f) {
  return PuzzleExiste() && Arrastre.Modo == ARRASTRE_NADA && f.piezas.size() == NumPiezas();
}

void Recortar() {
  while (Bytes > HISTORIA_MAX_BYTES && !Atras.empty()) {
    Bytes -= Atras.front().Bytes();
    Atras.pop_front();
  }
}

void OlvidarAdelante() {
  for (const Foto& f : Adelante) Bytes -= f.Bytes();
  Adelante.clear();
}

// The last copy of `de` goes in place; the state it replaces goes onto `a`. Both copies are of one
// size, so the bytes held stay the same.
template <class De, class A>
bool Pasar(De& de, A& a) {
  if (de.empty() || !SePuede(de.back())) return false;
  Foto f = std::move(de.back());
  de.pop_back();
  a.push_back(Poner(std::move(f)));
  HistoriaCambiada();
  return true;
}

}  // namespace

void PrepararPaso() {
  if (PuzzleExiste()) Preparada = Tomar();
}

void ConfirmarPaso() {
  if (!Preparada || !PuzzleExiste()) return;
  Foto f = std::move(*Preparada);
  Preparada.reset();
  if (f.piezas.size() != NumPiezas() || Igual(f)) return;
  OlvidarAdelante();
  Bytes += f.Bytes();
  Atras.push_back(std::move(f));
  Recortar();
  HistoriaCambiada();
}

bool Deshacer() { return Pasar(Atras, Adelante); }
bool Rehacer() { return Pasar(Adelante, Atras); }

bool PuedeDeshacer() { return !Atras.empty(); }
bool PuedeRehacer() { return !Adelante.empty(); }

void BorrarHistoria() {
  Atras.clear();
  Adelante.clear();
  Preparada.reset();
  Bytes = 0;
  HistoriaCambiada();
}

std::size_t BytesHistoria() { return Bytes; }

struct HistoriaGuardada {
  std::deque<Foto> atras;
  std::vector<Foto> adelante;
  std::size_t bytes = 0;
};

void SoltarHistoriaGuardada::operator()(HistoriaGuardada* h) const { delete h; }

HistoriaAparte SacarHistoria() {
  HistoriaAparte h(new HistoriaGuardada{std::move(Atras), std::move(Adelante), Bytes});
  BorrarHistoria();
  return h;
}

void DevolverHistoria(HistoriaAparte h) {
  BorrarHistoria();
  if (!h) return;
  Atras = std::move(h->atras);
  Adelante = std::move(h->adelante);
  Bytes = h->bytes;
  HistoriaCambiada();
}
