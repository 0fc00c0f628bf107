// CWNDIMAGECANT, the piece-count selector: the picture fitted into 250 x 160 with the grid of rows
// and columns inverted over it; around it the new-game window's background, so the window looks
// transparent. A drag that starts on the picture makes the pieces larger (towards the bottom
// right) or smaller; the horizontal movement weighs with the picture's height, the vertical with
// its width.

#include <algorithm>
#include <cmath>

#include "puzzle/menu_nuevo.h"
#include "puzzle/selector_window.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/puzzle_window.h"
#include "util/image_ops.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

VentanaSelector Cant{ImagenCant};
POINT PulsacionCant{0, 0};  // relative to the picture's top-left
int TamPiezaPulsacion = MINTAMPIEZA;

POINT TamImagenCant() {
  const BITMAPINFOHEADER* h = ImagenCant.Header();
  return POINT{h->biWidth, h->biHeight};
}

void Pintar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (SelectorConImagen() && ImagenCant.Pixeles) {
    const POINT t = TamImagenCant();
    const POINT o = OffsetCant;
    SetROP2(dc, R2_NOT);
    DrawDibDraw(Cant.DrawDib, dc, o.x, o.y, t.x, t.y, ImagenCant.Header(), ImagenCant.Pixeles.get(), 0, 0, t.x, t.y, 0);
    for (int i = 1; i < NumColumnas; ++i) {
      const int x = i * t.x / NumColumnas + o.x;
      MoveToEx(dc, x, o.y, nullptr);
      LineTo(dc, x, o.y + t.y);
    }
    for (int j = 1; j < NumFilas; ++j) {
      const int y = j * t.y / NumFilas + o.y;
      MoveToEx(dc, o.x, y, nullptr);
      LineTo(dc, o.x + t.x, y);
    }
    ExcludeClipRect(dc, o.x, o.y, o.x + t.x, o.y + t.y);
  }
  if (FondoImageCant != nullptr) {
    const RECT& r = ps.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, FondoImageCant, r.left + CONFIGCANT_POSX,
           r.top + CONFIGCANT_POSY, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
}

void Pulsar(HWND hwnd, POINT p) {
  if (!SelectorConImagen() || !ImagenCant.Info) return;
  const POINT t = TamImagenCant();
  p = POINT{p.x - OffsetCant.x, p.y - OffsetCant.y};
  if (p.x < 0 || p.x > t.x || p.y < 0 || p.y > t.y) return;
  PulsacionCant = p;
  EmpezarArrastreSelector(Cant, hwnd);
  TamPiezaPulsacion = TamPieza;
}

void Mover(HWND hwnd, POINT p) {
  if (!Cant.Arrastrando) return;
  const double pw = TamImagenCant().x;
  const double ph = TamImagenCant().y;
  const double dx = p.x - OffsetCant.x - PulsacionCant.x;
  const double dy = p.y - OffsetCant.y - PulsacionCant.y;
  const int lado = std::clamp(
      static_cast<int>((dx * ph + dy * pw) * 0.5 / std::sqrt(ph * ph + pw * pw) + TamPiezaPulsacion), MINTAMPIEZA,
      MAXTAMPIEZA);
  const POINT tam = ilActual.GetSize();
  const int columnas = std::max(2, static_cast<int>(tam.x * Escala / lado));
  const int filas = std::max(2, static_cast<int>(std::abs(tam.y) * Escala / lado));
  if (filas == NumFilas && columnas == NumColumnas) return;
  NumFilas = filas;
  NumColumnas = columnas;
  InvalidateRect(hwnd, nullptr, FALSE);
  TamPieza = lado;
  NotificarSelector(hwnd);
}

}  // namespace

LRESULT CALLBACK ImageCantWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      HwndImageCant = hwnd;
      AbrirSelector(Cant);
      return 0;
    case WM_DESTROY:
      CerrarSelector(Cant);
      FondoImageCant = nullptr;  // the parent's picture goes with the parent
      if (HwndImageCant == hwnd) HwndImageCant = nullptr;
      return 0;
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      Pulsar(hwnd, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_MOUSEMOVE:
      Mover(hwnd, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      TerminarArrastreSelector(Cant, hwnd, msg, lparam);
      return 0;
    case WM_QUERYNEWPALETTE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}
