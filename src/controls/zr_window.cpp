/*
 * Finds whether the pointer is over a control, resizes it, and delivers its sounds and notices to
 * the parent.
 */
#include "controls/zr_window.h"

#include "win32/mmsystem.h"

namespace zr {

bool CursorSobre(HWND hwnd) {
  POINT p{};
  GetCursorPos(&p);
  return WindowFromPoint(p) == hwnd;
}

bool PuntoSobre(HWND hwnd, POINT cliente) {
  ClientToScreen(hwnd, &cliente);
  return WindowFromPoint(cliente) == hwnd;
}

POINT CursorCliente(HWND hwnd) {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(hwnd, &p);
  return p;
}

void Redimensionar(HWND hwnd, int ancho, int alto) {
  SetWindowPos(hwnd, nullptr, 0, 0, ancho, alto, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Sonar(const void* sonido) {
  // A null image would stop whatever plays instead of playing nothing.
  if (sonido == nullptr) return;
  // The call returns while the sound is still playing, so the image must stay in memory after it.
  PlaySound(static_cast<LPCSTR>(sonido), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT);
}

void Avisos::enviar(HWND hwnd) const {
  for (int i = 0; i < m_n; ++i) {
    if (!IsWindow(hwnd)) return;
    Sonar(m_avisos[i].sonido);
    // The control's handle goes along, letting the parent tell which control speaks.
    SendMessage(GetParent(hwnd), WM_ZRMESSAGE, m_avisos[i].codigo, reinterpret_cast<LPARAM>(hwnd));
  }
}

}  // namespace zr
