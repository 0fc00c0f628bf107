#include "screens/table/table_helps.h"

#include <memory>

#include "base/globals.h"
#include "base/resource.h"
#include "puzzle/avisos.h"
#include "puzzle/historia.h"
#include "puzzle/ordenar.h"
#include "puzzle/puzzle_state.h"
#include "screens/table/bar_panel.h"
#include "screens/table/box_window.h"
#include "util/control_dc.h"
#include "win32/user.h"

namespace {

constexpr DWORD TIRAS[NUM_BOTONES_AYUDA] = {bmpHerDeshacer, bmpHerRehacer, bmpHerBordes, bmpHerEsparcir};
HWND Botones[NUM_BOTONES_AYUDA] = {};
std::unique_ptr<ControlDC> TirasDc[NUM_BOTONES_AYUDA];
// Undo and redo are greyed while there is nothing to undo or redo.
constexpr int NUM_HISTORIA = 2;
std::unique_ptr<ControlDC> GrisDc[NUM_HISTORIA];

void ActualizarBotonesHistoria() {
  const bool puede[NUM_HISTORIA] = {PuedeDeshacer(), PuedeRehacer()};
  for (int k = 0; k < NUM_HISTORIA; ++k) {
    if (Botones[k] != nullptr) HabilitarBotonPanel(Botones[k], puede[k], *TirasDc[k], *GrisDc[k]);
  }
}

bool EsCaja(HWND hwnd, int* caja) {
  for (int b = 0; b < NUM_BOXS; ++b) {
    if (HwndBox[b] != nullptr && HwndBox[b] == hwnd) {
      *caja = b;
      return true;
    }
  }
  return false;
}

}  // namespace

int CajaParaBordes() {
  for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    int b = 0;
    if (IsWindowVisible(w) && EsCaja(w, &b)) return b;
  }
  for (int b = 0; b < NUMBOXS; ++b) {
    if (VistaCuenta[b] == 0) return b;
  }
  return 0;
}

void Ayudar(AyudaMesa ayuda) {
  switch (ayuda) {
    case AYUDA_DESHACER: Deshacer(); break;
    case AYUDA_REHACER: Rehacer(); break;
    case AYUDA_BORDES: RecogerBordes(CajaParaBordes()); break;
    case AYUDA_ESPARCIR: EsparcirPiezas(); break;
  }
}

bool AtajoAyudas(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || !IsWindowEnabled(HwndPrincipal)) return false;
  switch (msg.wParam) {
    case 'Z': Ayudar(AYUDA_DESHACER); return true;
    case 'Y': Ayudar(AYUDA_REHACER); return true;
    case 'E': Ayudar(AYUDA_BORDES); return true;
    case 'D': Ayudar(AYUDA_ESPARCIR); return true;
    default: return false;
  }
}

POINT LugarBotonAyuda(int ayuda, int alto, int unidad) {
  // Two side by side in the space above the first button and two below the last one.
  const int x = ayuda % 2 == 0 ? 2 : 4 + LADO_BOTON_AYUDA;
  const int arriba = unidad - 35, abajo = 4 * unidad + 35;
  const int y = ayuda < 2 ? (arriba - LADO_BOTON_AYUDA) / 2 : abajo + (alto - abajo - LADO_BOTON_AYUDA) / 2;
  return POINT{x, y};
}

void CrearBotonesAyuda(HWND panel, int alto, int unidad) {
  for (int k = 0; k < NUM_BOTONES_AYUDA; ++k) {
    const POINT p = LugarBotonAyuda(k, alto, unidad);
    Botones[k] = CrearBotonPanel(panel, p.x, p.y, TirasDc[k], TIRAS[k]);
    if (k < NUM_HISTORIA) CargarTiraGris(GrisDc[k], TIRAS[k]);
  }
  AvisosDelMotor().HistoriaCambiada = ActualizarBotonesHistoria;
  ActualizarBotonesHistoria();
}

void MostrarBotonesAyuda(bool mostrar) {
  if (mostrar) ActualizarBotonesHistoria();
  MostrarBotones(Botones, NUM_BOTONES_AYUDA, mostrar);
}

bool AccionAyuda(HWND boton) {
  for (int k = 0; k < NUM_BOTONES_AYUDA; ++k) {
    if (boton == Botones[k]) {
      Ayudar(static_cast<AyudaMesa>(k));
      return true;
    }
  }
  return false;
}

void DestruirBotonesAyuda() {
  AvisosDelMotor().HistoriaCambiada = nullptr;
  for (HWND& boton : Botones) boton = nullptr;
  for (auto& tira : TirasDc) tira.reset();
  for (auto& gris : GrisDc) gris.reset();
}
