// CZRCHECK: the two-state button over a strip of up, up-hover, down and down-hover frames (a
// disabled frame first when asked for), optionally radio-style: a click on a checked radio button
// leaves it checked.

#include "controls/zr_button.h"
#include "controls/zr_objects.h"
#include "controls/zr_procs.h"
#include "controls/zr_window.h"

namespace zr {

namespace {

struct DatosCheck : DatosBoton {
  bool checked = false;
  bool radio = false;
};

struct Check {
  using Datos = DatosCheck;
  static constexpr int LOOKS = 4;

  // The look at rest (0 up, 2 down) or with hover (1, 3) that the button shows with `pulsado` held:
  // held over the button it shows the look it would take after the click. False when nothing changed
  // and `siempre` did not ask for a repaint.
  static bool Look(HWND hwnd, Datos& d, int base, bool pulsado, bool siempre) {
    const int deseado = (d.checked != pulsado ? 2 : 0) + base;
    if (d.state == deseado && !siempre) return false;
    d.state = deseado;
    Repintar(hwnd);
    return true;
  }
  static bool LookReposo(HWND hwnd, Datos& d, bool pulsado, bool siempre) { return Look(hwnd, d, 0, pulsado, siempre); }
  static bool LookHover(HWND hwnd, Datos& d, bool pulsado, bool siempre) { return Look(hwnd, d, 1, pulsado, siempre); }

  static LRESULT Habilitar(HWND hwnd, Datos& d, bool enabled) {
    if (enabled == d.enabled) return 1;
    d.enabled = enabled;
    if (enabled) {
      LookReposo(hwnd, d, false, true);
      return 1;
    }
    SoltarAlInhabilitar(hwnd, d.captured, d.state == 1 || d.state == 3);
    d.state = 0;
    Repintar(hwnd);
    return 1;
  }

  static LRESULT FijarEstado(HWND hwnd, Datos& d, bool checked) {
    if (checked == d.checked) return 1;
    bool opcion = false;
    d.checked = checked;
    if (checked) {
      d.state = 2;
    } else {
      d.state = 0;
      opcion = d.radio && d.enabled;
    }
    if (d.captured) {
      d.captured = false;
      SoltarCaptura(hwnd);
    }
    Repintar(hwnd);
    Avisos avisos;
    if (opcion) avisos.add(ZRCHECK_OPTIONCHANGE);
    avisos.enviar(hwnd);
    return 1;
  }

  static LRESULT Mensaje(HWND hwnd, Datos& d, UINT message, WPARAM, LPARAM lparam) {
    LRESULT resultado = 1;
    switch (message) {
      case ZR_SETENABLED: return Habilitar(hwnd, d, lparam != 0);
      case ZRCHECK_GETESTADO: return d.checked ? 1 : 0;
      case ZRCHECK_SETESTADO: return FijarEstado(hwnd, d, lparam != 0);
      case ZRCHECK_GETENABLEOPTION: return d.radio ? 1 : 0;
      case ZRCHECK_SETENABLEOPTION: d.radio = lparam != 0; return 1;
      default: MensajeBotonComun(hwnd, d, message, lparam, LOOKS, false, resultado); return resultado;
    }
  }

  static void Movimiento(HWND hwnd, Datos& d, LPARAM lparam) {
    Avisos avisos;
    if (!d.captured) {
      if (LookHover(hwnd, d, false, false)) avisos.add(ZR_MOUSEIN, SoundArrastre);
      SetTimer(hwnd, TIMER_HOVER, HOVER_MS, nullptr);
    } else {
      const bool dentro = PuntoSobre(hwnd, PuntoDe(lparam));
      if (LookReposo(hwnd, d, dentro, false)) {
        if (dentro) {
          avisos.add(ZR_MOUSEIN, SoundArrastre);
        } else {
          avisos.add(ZR_MOUSEOUT);
        }
      }
    }
    avisos.enviar(hwnd);
  }

  static void Presion(HWND hwnd, Datos& d) {
    d.captured = true;
    SetCapture(hwnd);
    LookReposo(hwnd, d, true, false);
    KillTimer(hwnd, TIMER_HOVER);
    Avisos avisos;
    avisos.add(ZR_MOUSEDOWN);
    avisos.enviar(hwnd);
  }

  static void Liberacion(HWND hwnd, Datos& d) {
    d.captured = false;
    bool cambio = false;
    if (CursorSobre(hwnd)) {
      SetTimer(hwnd, TIMER_HOVER, HOVER_MS, nullptr);
      if (!(d.checked && d.radio)) {
        d.checked = !d.checked;
        cambio = true;
      }
      LookHover(hwnd, d, false, true);
    } else {
      LookReposo(hwnd, d, false, true);
    }
    SoltarCaptura(hwnd);
    Avisos avisos;
    avisos.add(ZR_MOUSEUP);
    if (cambio) avisos.add(ZRCHECK_CHANGE, SoundClick);
    avisos.enviar(hwnd);
  }

  static void Tick(HWND hwnd, Datos& d) {
    if (CursorSobre(hwnd)) return;
    KillTimer(hwnd, TIMER_HOVER);
    LookReposo(hwnd, d, false, false);
    Avisos avisos;
    avisos.add(ZR_MOUSEOUT);
    avisos.enviar(hwnd);
  }
};

}  // namespace

LRESULT CALLBACK ProcCheck(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return ProcBoton<Check>(hwnd, message, wparam, lparam);
}

}  // namespace zr
