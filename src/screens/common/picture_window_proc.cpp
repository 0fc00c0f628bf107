#include "screens/common/picture_window_proc.h"

#include "util/image_ops.h"
#include "win32/user.h"

bool ProcVentanaConFondo(HWND hwnd, UINT msg, WPARAM wparam, HIMAGE fondo, HWND owner) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintClient(dc, ps.rcPaint, fondo, SRCCOPY);
      EndPaint(hwnd, &ps);
      return true;
    }
    case WM_CLOSE:
      SetForegroundWindow(owner);
      DestroyWindow(hwnd);
      return true;
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wparam) == hwnd) return true;
      [[fallthrough]];
    case WM_QUERYNEWPALETTE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return true;
    default:
      return false;
  }
}
