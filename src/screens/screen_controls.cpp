#include "screens/screen_controls.h"

#include "controls/zr_objects.h"
#include "win32/kernel.h"
#include "win32/user.h"

bool RegistrarVentana(HINSTANCE instance, const char* clase, WNDPROC proc, HBRUSH fondo) {
  WNDCLASS wc{};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = fondo;
  wc.lpszClassName = clase;
  return RegisterClass(&wc) != 0;
}

HWND CrearControl(HWND padre, const char* clase, DWORD estilo, int x, int y, int id, HIMAGE imagen) {
  HWND control = CreateWindowEx(0, clase, "", estilo, x, y, 50, 50, padre,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandle(nullptr), nullptr);
  SendMessage(control, ZR_SETDC, 0, reinterpret_cast<LPARAM>(imagen));
  return control;
}
