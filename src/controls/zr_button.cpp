/*
 * Keeps the frame strip that push and check buttons share and draws the current frame from it.
 * MensajeBotonComun answers the property messages and passes a new strip or a changed
 * disabled-frame flag on to Ajustar, which measures one frame, then resizes and repaints the
 * window. PintarBoton relies on those measurements, kept in the same DatosBoton block, to find its
 * source rectangle.
 */
#include "controls/zr_button.h"

#include <algorithm>
#include <cstdlib>

#include "controls/zr_window.h"
#include "util/debug.h"
#include "util/image_ops.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace zr {

namespace {

void Ajustar(HWND hwnd, DatosBoton& d, int looks) {
  const BITMAPINFOHEADER& h = *ImageHeader(d.image);
  d.width = h.biWidth;
  // abs because a top-down bitmap has a negative biHeight. A strip 96 high with 3 looks and a
  // disabled frame gives 96 / 4 = 24.
  d.frameHeight = std::abs(h.biHeight) / (looks + d.hasDisabledFrame);
  Redimensionar(hwnd, d.width, d.frameHeight);
  Repintar(hwnd);
}

}  // namespace

LRESULT FijarTira(HWND hwnd, DatosBoton& d, HIMAGE tira, int looks, bool informar_nulo) {
  if (informar_nulo) DebugStop(tira == nullptr, "manipulador invalido");
  if (tira == nullptr) return 1;
  d.image = tira;
  Ajustar(hwnd, d, looks);
  return 1;
}

LRESULT FijarCuadroInhab(HWND hwnd, DatosBoton& d, bool inhab, int looks) {
  d.hasDisabledFrame = inhab ? 1 : 0;
  // Without a strip the flag is just stored for Ajustar to use later.
  if (d.image != nullptr) Ajustar(hwnd, d, looks);
  return 1;
}

bool MensajeBotonComun(HWND hwnd, DatosBoton& d, UINT message, LPARAM lparam, int looks, bool informar_nulo,
                       LRESULT& resultado) {
  switch (message) {
    case ZR_GETENABLED: resultado = d.enabled ? 1 : 0; return true;
    case ZR_GETDC: resultado = reinterpret_cast<LRESULT>(d.image); return true;
    case ZR_SETDC:
      resultado = FijarTira(hwnd, d, reinterpret_cast<HIMAGE>(lparam), looks, informar_nulo);
      return true;
    case ZRCOMMAND_GETCUADROINHAB: resultado = d.hasDisabledFrame; return true;
    case ZRCOMMAND_SETCUADROINHAB: resultado = FijarCuadroInhab(hwnd, d, lparam != 0, looks); return true;
    default: return false;
  }
}

void PintarBoton(HWND hwnd, const DatosBoton& d) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (d.image == nullptr) {
    PaintClient(hdc, ps.rcPaint, nullptr, SRCCOPY);
  } else {
    // Only the frame is read, whatever size the window was given since.
    const LONG derecha = std::min<LONG>(ps.rcPaint.right, d.width);
    const LONG abajo = std::min<LONG>(ps.rcPaint.bottom, d.frameHeight);
    // A leading disabled frame moves the state frames down by one: pressed (2) becomes frame 3. A
    // disabled button shows frame 0, which is the rest look if the strip has no disabled frame.
    const int cuadro = d.enabled ? d.state + d.hasDisabledFrame : 0;
    if (derecha > ps.rcPaint.left && abajo > ps.rcPaint.top) {
      BitBlt(hdc, ps.rcPaint.left, ps.rcPaint.top, derecha - ps.rcPaint.left, abajo - ps.rcPaint.top, d.image,
             ps.rcPaint.left, ps.rcPaint.top + cuadro * d.frameHeight, SRCCOPY);
    }
  }
  EndPaint(hwnd, &ps);
}

}  // namespace zr
