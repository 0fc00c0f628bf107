// CWNDIMAGETAM, the picture-size selector: a miniature of the table with the picture at the chosen
// scale in its middle, over the table texture. A drag towards the bottom right enlarges the picture,
// about 1/200 of the scale per pixel along the window's diagonal.

#include <cmath>

#include "puzzle/menu_nuevo.h"
#include "puzzle/selector_window.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/puzzle_window.h"
#include "puzzle/vistas.h"
#include "util/image_ops.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

VentanaSelector Tam{ImagenTam};
POINT PulsacionTam{0, 0};
// Escala at the moment of the press. Mover adds the whole movement since then to it, so returning
// to the press point gives back the starting scale and rounding does not build up from move to
// move.
double EscalaPulsacion = 0.0;

void Pintar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  DrawDibRealize(Tam.DrawDib, dc, FALSE);
  RECT cliente;
  GetClientRect(hwnd, &cliente);
  if (SelectorConImagen() && ImagenTam.Pixeles) {
    const BITMAPINFOHEADER* h = ImagenTam.Header();
    // ImagenTam holds the picture at scale 1 already reduced by FactorPreview, so multiplying by
    // Escala alone gives its size over the miniature table.
    const int w = static_cast<int>(h->biWidth * Escala);
    const int alto = static_cast<int>(h->biHeight * Escala);
    const int x = (cliente.right - w) / 2;
    const int y = (cliente.bottom - alto) / 2;
    DrawDibDraw(Tam.DrawDib, dc, x, y, w, alto, ImagenTam.Header(), ImagenTam.Pixeles.get(), 0, 0, h->biWidth,
                h->biHeight, 0);
    // Keeps the texture loop below off the picture just drawn, which it would otherwise cover.
    ExcludeClipRect(dc, x, y, x + w, y + alto);
  }
  if (TexturaMesa != nullptr) {
    const RECT& r = ps.rcPaint;
    // Starting at a multiple of the tile keeps the texture in step across partial repaints: with
    // 64-pixel tiles, an area that begins at 100 is tiled from 64.
    for (int y = r.top / MOSAICO_TAMY * MOSAICO_TAMY; y < r.bottom; y += MOSAICO_TAMY)
      for (int x = r.left / MOSAICO_TAMX * MOSAICO_TAMX; x < r.right; x += MOSAICO_TAMX)
        BitBlt(dc, x, y, MOSAICO_TAMX, MOSAICO_TAMY, TexturaMesa, 0, 0, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
}

void Mover(HWND hwnd, POINT p) {
  if (!Tam.Arrastrando) return;
  RECT cliente;
  GetClientRect(hwnd, &cliente);
  const double ancho = cliente.right;
  const double alto = cliente.bottom;
  // Projection of the movement onto the window's diagonal, over 200. In a 250 x 125 window, 40
  // pixels right and 20 down add about 0.22; movement square to the diagonal adds nothing.
  const double delta = ((p.x - PulsacionTam.x) * ancho + (p.y - PulsacionTam.y) * alto) /
                       (std::sqrt(ancho * ancho + alto * alto) * 200.0);
  double escala = EscalaPulsacion + delta;
  if (escala > 2.0 * EscalaAjuste) escala = 2.0 * EscalaAjuste;
  if (escala < EscalaMinima) escala = EscalaMinima;
  // At either limit the clamped scale stops changing. Going on would call MenuNuevoRangoCantidad,
  // which puts the counts back to their largest and discards the chosen one.
  if (escala == Escala) return;
  Escala = escala;
  MenuNuevoRangoCantidad();
  NotificarSelector(hwnd);
}

}  // namespace

LRESULT CALLBACK ImageTamWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      HwndImageTam = hwnd;
      AbrirSelector(Tam);
      return 0;
    case WM_DESTROY:
      CerrarSelector(Tam);
      if (HwndImageTam == hwnd) HwndImageTam = nullptr;
      return 0;
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      if (SelectorConImagen()) {
        EmpezarArrastreSelector(Tam, hwnd);
        PulsacionTam = POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        EscalaPulsacion = Escala;
      }
      return 0;
    case WM_MOUSEMOVE:
      Mover(hwnd, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      TerminarArrastreSelector(Tam, hwnd, msg, lparam);
      return 0;
    case WM_QUERYNEWPALETTE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}
