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

// The pointer and timer messages of both kinds. `Boton` names the data block (Datos) and the mouse
// handlers; the messages reach them only while the button is enabled and has a strip.
template <class Boton>
bool EntradaBoton(HWND hwnd, typename Boton::Datos& d, UINT message, WPARAM, LPARAM lparam) {
  const bool activo = d.enabled && d.image != nullptr;
  switch (message) {
    case WM_MOUSEMOVE:
      if (activo) Boton::Movimiento(hwnd, d, lparam);
      return true;
    case WM_LBUTTONDOWN:
      if (activo) Boton::Presion(hwnd, d);
      return true;
    case WM_LBUTTONUP:
      if (activo && d.captured) Boton::Liberacion(hwnd, d);
      return true;
    case WM_TIMER:
      if (activo && !d.captured) Boton::Tick(hwnd, d);
      return true;
    case WM_CAPTURECHANGED:
      if (activo && d.captured) CapturaPerdida(hwnd, lparam);
      return true;
    default:
      return false;
  }
}

// The window procedure of both kinds; `Boton` also answers the custom range.
template <class Boton>
LRESULT ProcBoton(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return ProcControl<typename Boton::Datos, Boton::Mensaje, EntradaBoton<Boton>, PintarBoton>(hwnd, message, wparam,
                                                                                             lparam);
}

}  // namespace zr
