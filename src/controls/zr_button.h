#pragma once
// The frame strip the two button kinds share (CZRCOMMAND/CZRBOXSCOMMAND and CZRCHECK): a vertical
// strip of equal frames, [disabled,] then the looks of each state, the control exactly one frame in
// size. Internal to the control set.

#include "controls/zr_window.h"
#include "util/himage.h"
#include "win32/types.h"
#include "win32/user.h"

namespace zr {

struct DatosBoton {
  int hasDisabledFrame = 0;
  bool enabled = true;
  HIMAGE image = nullptr;
  int width = 0;
  int frameHeight = 0;
  int state = 0;  // push button: 0 rest, 1 hover, 2 pressed; check: 0 up, 1 up-hover, 2 down, 3 down-hover
  bool captured = false;
};

// `looks` is the number of state frames: 3 for the push button, 4 for the check.
// The strip from ZR_SETDC. A null one is not used (the previous strip stays), and is reported when
// `informar_nulo`.
LRESULT FijarTira(HWND hwnd, DatosBoton& d, HIMAGE tira, int looks, bool informar_nulo);
LRESULT FijarCuadroInhab(HWND hwnd, DatosBoton& d, bool inhab, int looks);
// The button messages both kinds answer alike (enabled, strip, disabled frame); false for the others.
bool MensajeBotonComun(HWND hwnd, DatosBoton& d, UINT message, LPARAM lparam, int looks, bool informar_nulo,
                       LRESULT& resultado);
// The frame of the current state, or black without a strip.
void PintarBoton(HWND hwnd, const DatosBoton& d);

// The window procedure of both kinds. `Boton` names the data block (Datos) and the handlers of the
// custom range and of the mouse; mouse messages reach them only while the button is enabled and has
// a strip.
template <class Boton>
LRESULT ProcBoton(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  using Datos = typename Boton::Datos;
  if (message == WM_CREATE) {
    CrearDatos<Datos>(hwnd);
    return 0;
  }
  Datos* d = DatosDe<Datos>(hwnd);
  if (d == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
  if (EnRango(message)) return Boton::Mensaje(hwnd, *d, message, lparam);
  const bool activo = d->enabled && d->image != nullptr;
  switch (message) {
    case WM_MOUSEMOVE:
      if (activo) Boton::Movimiento(hwnd, *d, lparam);
      return 0;
    case WM_LBUTTONDOWN:
      if (activo) Boton::Presion(hwnd, *d);
      return 0;
    case WM_LBUTTONUP:
      if (activo && d->captured) Boton::Liberacion(hwnd, *d);
      return 0;
    case WM_TIMER:
      if (activo && !d->captured) Boton::Tick(hwnd, *d);
      return 0;
    case WM_CAPTURECHANGED:
      if (activo && d->captured) CapturaPerdida(hwnd, lparam);
      return 0;
    case WM_PAINT:
      PintarBoton(hwnd, *d);
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      BorrarDatos<Datos>(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace zr
