// The driver of the ten-frame animated buttons (a CZRANIM strip of 1 row and 10 columns): frame 0
// closed, 1 to 7 opening, 8 open, 9 pressed. The control's tag keeps the button's state.

#include "controls/zr_objects.h"
#include "controls/zr_window.h"
#include "util/debug.h"

namespace {

// The state kept in the control's tag. ABRIENDO is 0, the tag of a new control, so it also stands
// for a closed button at rest on frame 0.
enum : LPARAM { ABRIENDO = 0, CERRANDO = 1, ABIERTO = 2, PULSADO = 3 };

constexpr LPARAM CUADRO_ABIERTO = 8;
constexpr LPARAM CUADRO_PULSADO = 9;

void Tick(HWND control, bool activo) { SendMessage(control, ZRANIM_SETTIMERENABLED, 0, activo ? 1 : 0); }
void FijarEstado(HWND control, LPARAM estado) { SendMessage(control, ZRANIM_SETTAG, 0, estado); }
void FijarCuadro(HWND control, LPARAM cuadro) { SendMessage(control, ZRANIM_SETCUADRO, 0, cuadro); }

}  // namespace

// Called by the parent with each notice from the button. State and frame are read once, before any
// change, so every case decides on the situation the notice found.
void AnimarBoton(HWND control, WPARAM codigo) {
  const LPARAM estado = SendMessage(control, ZRANIM_GETTAG, 0, 0);
  const LPARAM cuadro = SendMessage(control, ZRANIM_GETCUADRO, 0, 0);
  switch (codigo) {
    case ZR_MOUSEDOWN:
      Tick(control, false);
      FijarEstado(control, PULSADO);
      FijarCuadro(control, CUADRO_PULSADO);
      break;
    case ZR_MOUSEUP:
      Tick(control, false);
      // Released over the button it stays open; released elsewhere it jumps straight to closed,
      // without the closing frames.
      if (SendMessage(control, ZRANIM_GETMOUSEINSIDE, 0, 0) != 0) {
        FijarEstado(control, ABIERTO);
        FijarCuadro(control, CUADRO_ABIERTO);
      } else {
        FijarEstado(control, ABRIENDO);
        FijarCuadro(control, 0);
      }
      break;
    case ZR_MOUSEIN:
      if (estado == PULSADO) {
        FijarCuadro(control, CUADRO_PULSADO);
      } else if (cuadro < CUADRO_ABIERTO) {
        DebugStop(estado == ABIERTO, "no debe ser");
        Tick(control, true);
        FijarEstado(control, ABRIENDO);
        zr::Sonar(SoundArrastre);
      } else {
        DebugStop(cuadro == CUADRO_PULSADO, "no debe ser");
        Tick(control, false);
        FijarEstado(control, ABIERTO);
      }
      break;
    case ZR_MOUSEOUT:
      DebugStop(estado == CERRANDO, "no debe ser");
      if (estado == ABRIENDO) {
        // No timer call is needed: ZR_MOUSEIN started it, and it is still running while the button
        // opens.
        FijarEstado(control, CERRANDO);
      } else if (estado == ABIERTO) {
        Tick(control, true);
        FijarEstado(control, CERRANDO);
      } else if (estado == PULSADO) {
        // The state stays PULSADO, so dragging back in restores frame 9 and the release is still
        // judged as the end of a press.
        FijarCuadro(control, CUADRO_ABIERTO);
      }
      break;
    case ZRANIM_CLICK:
      zr::Sonar(SoundClick);
      break;
    case ZRANIM_TIMER:
      if (estado == ABRIENDO) {
        // From frame 0, eight ticks reach frame 8 and the ninth stops the timer. Closing mirrors
        // this down to 0, then returns to the resting state.
        if (cuadro < CUADRO_ABIERTO) {
          FijarCuadro(control, cuadro + 1);
        } else {
          Tick(control, false);
          FijarEstado(control, ABIERTO);
        }
      } else if (estado == CERRANDO) {
        if (cuadro > 0) {
          FijarCuadro(control, cuadro - 1);
        } else {
          Tick(control, false);
          FijarEstado(control, ABRIENDO);
        }
      } else {
        DebugStop(true, "no debe llegar aqui");
      }
      break;
    default:
      break;
  }
}
