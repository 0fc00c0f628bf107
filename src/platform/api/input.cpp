// Pointer position and keyboard state.

#include "backend/Backend.h"
#include "win32/user.h"
#include "wm/InputRouter.h"

using namespace plat;
using namespace plat::wm;

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  Point p = InputRouter::instance().cursor_pos();
  *point = {p.x, p.y};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  InputRouter::instance().set_cursor_pos(x, y);
  // The position is read back from the router, so that the real pointer goes where the router says
  // it is, even if that differs from x and y.
  Point p = InputRouter::instance().cursor_pos();
  backend().warp_pointer(p.x, p.y);
  return TRUE;
}

SHORT GetKeyState(int virtual_key) {
  // 0x8000 is the sign bit, so a held key reads as negative. The low toggle bit is not reported.
  return InputRouter::instance().key_down(virtual_key) ? static_cast<SHORT>(0x8000) : 0;
}
