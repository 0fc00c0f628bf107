/*
 * Converts position and size to InvalidateRect's edges: (10, 20) and (30, 40) give 10, 20, 40, 60.
 */
#include "util/invalidate_rect.h"

#include "win32/user.h"

bool InvalidateRectEx(HWND hwnd, POINT pos, POINT tam, bool borrar_fondo) {
  const RECT rect{pos.x, pos.y, pos.x + tam.x, pos.y + tam.y};
  return InvalidateRect(hwnd, &rect, borrar_fondo ? TRUE : FALSE) != FALSE;
}
