#include "screens/newgame/picture_cell.h"

#include "util/image_ops.h"
#include "win32/gdi.h"
#include "win32/user.h"

void MarcarImagenCelda(HDC dc, int x, int y, int w, int h, HPEN pluma, bool marcada) {
  if (marcada) {
    const POINT marco[5] = {{x - 1, y - 1}, {x + w + 1, y - 1}, {x + w + 1, y + h + 1}, {x - 1, y + h + 1}, {x - 1, y - 1}};
    HGDIOBJ anterior = SelectObject(dc, pluma);
    Polyline(dc, marco, 5);
    SelectObject(dc, anterior);
  }
  const int borde = marcada ? 2 : 0;
  ExcludeClipRect(dc, x - borde, y - borde, x + w + borde, y + h + borde);
}

void FondoCelda(HWND celda, HDC dc, const RECT& area, HIMAGE fondo, int desplazamiento_x) {
  if (fondo == nullptr) return;
  RECT ventana;
  GetWindowRect(celda, &ventana);
  POINT origen{ventana.left, ventana.top};
  ScreenToClient(GetParent(celda), &origen);
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, fondo,
         area.left + origen.x + desplazamiento_x, area.top + origen.y, SRCCOPY);
}
