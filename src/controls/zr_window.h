#pragma once
// What every control window procedure shares: the procedure's frame, its data block in the user-data
// slot, the custom range, the pointer test, the notification to the parent and the interface sounds.
// Internal to the control set.

#include <type_traits>

#include "controls/zr_objects.h"
#include "win32/types.h"
#include "win32/user.h"

namespace zr {

constexpr UINT_PTR TIMER_HOVER = 1;
constexpr UINT HOVER_MS = 120;

inline bool EnRango(UINT message) { return message >= ZR_PRIMERO && message <= ZR_ULTIMO; }

// The window's data block, null before WM_CREATE and after WM_DESTROY.
template <class Datos>
Datos* DatosDe(HWND hwnd) {
  return reinterpret_cast<Datos*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
}
template <class Datos>
void CrearDatos(HWND hwnd) {
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Datos()));
}
template <class Datos>
void BorrarDatos(HWND hwnd) {
  delete DatosDe<Datos>(hwnd);
  SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
}

// The pointer counts as over a control only when the control is the window found there, so a
// covered control counts as left.
bool CursorSobre(HWND hwnd);
// The same for a point in the control's client coordinates.
bool PuntoSobre(HWND hwnd, POINT cliente);
// The pointer now, in the control's client coordinates.
POINT CursorCliente(HWND hwnd);
inline POINT PuntoDe(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

// Resizes without moving, reordering or activating.
void Redimensionar(HWND hwnd, int ancho, int alto);
// The whole control, without erasing.
inline void Repintar(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// Plays one of the interface sounds from memory, never waiting for the device.
void Sonar(const void* sonido);

// The notifications a message ends with, gathered while the data block is updated and sent last, in
// order, each after its sound. The parent may destroy the control while handling one; the rest are
// then dropped. Nothing may touch the control's data after enviar.
class Avisos {
 public:
  void add(WPARAM codigo, const void* sonido = nullptr) {
    if (m_n < CAPACIDAD) m_avisos[m_n++] = {codigo, sonido};
  }
  void enviar(HWND hwnd) const;

 private:
  static constexpr int CAPACIDAD = 6;
  struct Aviso {
    WPARAM codigo;
    const void* sonido;
  };
  Aviso m_avisos[CAPACIDAD]{};
  int m_n = 0;
};

// Lets the capture go only while this control holds it: a release run because another window took
// the capture must not take it from that window.
inline void SoltarCaptura(HWND hwnd) {
  if (GetCapture() == hwnd) ReleaseCapture();
}

// A capture lost to another window ends a press as a release would (lParam -1: the pointer is read
// again by the release handler).
inline void CapturaPerdida(HWND hwnd, LPARAM ganador) {
  if (reinterpret_cast<HWND>(ganador) != hwnd) SendMessage(hwnd, WM_LBUTTONUP, 0, -1);
}

// A control disabled mid-press lets its capture go; one disabled under the pointer stops watching
// for the pointer to leave.
inline void SoltarAlInhabilitar(HWND hwnd, bool& captured, bool hover) {
  if (captured) {
    captured = false;
    SoltarCaptura(hwnd);
  } else if (hover) {
    KillTimer(hwnd, TIMER_HOVER);
  }
}

// ZR_SETENABLED for the controls whose data keep `enabled`, `captured` and `hover`: disabling lets the
// pointer go (and repaints, for a control that looks disabled).
template <typename Datos>
LRESULT HabilitarControl(HWND hwnd, Datos& d, bool enabled, bool repintar_al_inhabilitar) {
  if (enabled == d.enabled) return 1;
  d.enabled = enabled;
  if (!enabled) {
    SoltarAlInhabilitar(hwnd, d.captured, d.hover);
    d.hover = false;
    if (repintar_al_inhabilitar) Repintar(hwnd);
  }
  return 1;
}

// The window procedure every control class shares: the data block made at WM_CREATE (then handed to
// `Crear`, when given) and freed at WM_DESTROY, the custom range to `Mensaje`, WM_PAINT to `Pintar`.
// `Entrada` takes the pointer and timer messages it knows, answering them with 0, and returns false
// for the rest, which go to DefWindowProc.
template <class Datos, auto Mensaje, auto Entrada, auto Pintar, auto Crear = nullptr>
LRESULT ProcControl(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CREATE) {
    CrearDatos<Datos>(hwnd);
    if constexpr (!std::is_null_pointer_v<decltype(Crear)>) Crear(hwnd, *DatosDe<Datos>(hwnd));
    return 0;
  }
  Datos* d = DatosDe<Datos>(hwnd);
  if (d == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
  if (EnRango(message)) return Mensaje(hwnd, *d, message, wparam, lparam);
  switch (message) {
    case WM_PAINT:
      Pintar(hwnd, *d);
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      BorrarDatos<Datos>(hwnd);
      return 0;
    default:
      if (Entrada(hwnd, *d, message, wparam, lparam)) return 0;
      return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace zr
