#include "controls/screen_controls.h"

#include "controls/zr_objects.h"
#include "win32/kernel.h"
#include "win32/user.h"

HWND CrearControl(HWND padre, const char* clase, DWORD estilo, int x, int y, int id, HIMAGE imagen) {
  HWND control = CreateWindowEx(0, clase, "", estilo, x, y, 50, 50, padre,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandle(nullptr), nullptr);
  SendMessage(control, ZR_SETDC, 0, reinterpret_cast<LPARAM>(imagen));
  return control;
}
