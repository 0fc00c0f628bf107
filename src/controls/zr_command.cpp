// CZRCOMMAND and CZRBOXSCOMMAND: the push button over a strip of rest, hover and pressed frames
// (a disabled frame first when asked for).

#include "controls/zr_button.h"
#include "controls/zr_objects.h"
#include "controls/zr_procs.h"
#include "controls/zr_window.h"

namespace zr {

namespace {

// The handlers that ProcBoton and EntradaBoton call for the push button. state and captured
// together tell where the pointer is: when free, 0 is outside and 1 over; when captured, 2 is over
// and 1 outside.
struct Push {
  using Datos = DatosBoton;
  static constexpr int LOOKS = 3;

  static LRESULT Mensaje(HWND hwnd, Datos& d, UINT message, WPARAM, LPARAM lparam) {
    if (message == ZR_SETENABLED) return Habilitar(hwnd, d, lparam != 0);
    // Stays 1 for a message that MensajeBotonComun does not know.
    LRESULT resultado = 1;
    MensajeBotonComun(hwnd, d, message, lparam, LOOKS, true, resultado);
    return resultado;
  }

  static LRESULT Habilitar(HWND hwnd, Datos& d, bool enabled) {
    if (enabled == d.enabled) return 1;
    d.enabled = enabled;
    if (!enabled) {
      // Called while state still tells whether the button was hovered.
      SoltarAlInhabilitar(hwnd, d.captured, d.state == 1);
      d.state = 0;
    }
    Repintar(hwnd);
    return 1;
  }

  static void Movimiento(HWND hwnd, Datos& d, LPARAM lparam) {
    Avisos avisos;
    if (!d.captured) {
      // Already hovered: the timer is running and the parent has had its notice for this entry.
      if (d.state != 0) return;
      d.state = 1;
      Repintar(hwnd);
      SetTimer(hwnd, TIMER_HOVER, HOVER_MS, nullptr);
      avisos.add(ZR_MOUSEIN, SoundArrastre);
    } else {
      // Held outside, the button shows its hover frame.
      const bool dentro = PuntoSobre(hwnd, PuntoDe(lparam));
      if (dentro && d.state == 1) {
        d.state = 2;
        Repintar(hwnd);
        avisos.add(ZR_MOUSEIN, SoundArrastre);
      } else if (!dentro && d.state == 2) {
        d.state = 1;
        Repintar(hwnd);
        avisos.add(ZR_MOUSEOUT);
      }
    }
    avisos.enviar(hwnd);
  }

  static void Presion(HWND hwnd, Datos& d) {
    d.captured = true;
    d.state = 2;
    SetCapture(hwnd);
    Repintar(hwnd);
    // Liberacion starts it again if the pointer is still over the button.
    KillTimer(hwnd, TIMER_HOVER);
    Avisos avisos;
    avisos.add(ZR_MOUSEDOWN);
    avisos.enviar(hwnd);
  }

  static void Liberacion(HWND hwnd, Datos& d) {
    // Cleared before SoltarCaptura, so that EntradaBoton ignores a WM_CAPTURECHANGED caused by the
    // release itself.
    d.captured = false;
    // Where the pointer is now: a release sent on a lost capture carries no position.
    const bool click = CursorSobre(hwnd);
    if (click) {
      d.state = 1;
      SetTimer(hwnd, TIMER_HOVER, HOVER_MS, nullptr);
    } else {
      d.state = 0;
    }
    SoltarCaptura(hwnd);
    Repintar(hwnd);
    // Notices go out last, with state, timer and capture already settled when the parent reacts.
    Avisos avisos;
    avisos.add(ZR_MOUSEUP);
    if (click) avisos.add(ZRCOMMAND_CLICK, SoundClick);
    avisos.enviar(hwnd);
  }

  static void Tick(HWND hwnd, Datos& d) {
    // The timer polls for the pointer's exit, because without capture no mouse move arrives here
    // once it is outside.
    if (CursorSobre(hwnd)) return;
    KillTimer(hwnd, TIMER_HOVER);
    d.state = 0;
    Repintar(hwnd);
    Avisos avisos;
    avisos.add(ZR_MOUSEOUT);
    avisos.enviar(hwnd);
  }
};

}  // namespace

LRESULT CALLBACK ProcCommand(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return ProcBoton<Push>(hwnd, message, wparam, lparam);
}

}  // namespace zr
