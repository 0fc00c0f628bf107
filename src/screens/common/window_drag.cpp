#include "screens/common/window_drag.h"

#include "win32/user.h"

namespace {

POINT Cursor() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return p;
}

}  // namespace

bool ArrastrarVentana(ArrastreVentana& a, HWND hwnd, UINT msg, LPARAM lparam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      if (!a.Activo) {
        a.Activo = true;
        a.Ultimo = Cursor();
        SetCapture(hwnd);
      }
      return true;
    case WM_MOUSEMOVE: {
      const POINT p = Cursor();
      if (!a.Activo || (p.x == a.Ultimo.x && p.y == a.Ultimo.y)) return true;
      RECT r;
      GetWindowRect(hwnd, &r);
      SetWindowPos(hwnd, nullptr, r.left + p.x - a.Ultimo.x, r.top + p.y - a.Ultimo.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      a.Ultimo = p;
      return true;
    }
    case WM_LBUTTONUP:
      if (a.Activo) {
        a.Activo = false;
        ReleaseCapture();
      }
      return true;
    case WM_CAPTURECHANGED:
      if (a.Activo && reinterpret_cast<HWND>(lparam) != hwnd) a.Activo = false;
      return true;
    default:
      return false;
  }
}
