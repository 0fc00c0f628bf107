/*
 * Gives selector windows their common setup, teardown and drag handling over a VentanaSelector. A
 * drag takes the mouse capture when it starts and ends on button release or when another window
 * takes the capture.
 */
#include "puzzle/selector_window.h"

#include "puzzle/puzzle_window.h"

void AbrirSelector(VentanaSelector& v) {
  v.Imagen.Info.reset(new BYTE[1064]());
  v.Imagen.Pixeles.reset();
  v.DrawDib = DrawDibOpen();
  v.Arrastrando = false;
}

void CerrarSelector(VentanaSelector& v) {
  v.Imagen.Info.reset();
  v.Imagen.Pixeles.reset();
  DrawDibClose(v.DrawDib);
  v.DrawDib = nullptr;
  v.Arrastrando = false;
}

void PonerCursorSelector(HWND hwnd, HCURSOR cursor) {
  // The class cursor changes too, because default handling puts it back at the next mouse move;
  // every window of the class shares it.
  SetClassLongPtr(hwnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
  MostrarCursor(cursor);
}

void EmpezarArrastreSelector(VentanaSelector& v, HWND hwnd) {
  v.Arrastrando = true;
  SetCapture(hwnd);
  PonerCursorSelector(hwnd, CursorTamanoArrastre);
}

bool TerminarArrastreSelector(VentanaSelector& v, HWND hwnd, UINT msg, LPARAM lparam) {
  switch (msg) {
    case WM_LBUTTONUP:
      if (v.Arrastrando) {
        v.Arrastrando = false;
        ReleaseCapture();
        PonerCursorSelector(hwnd, CursorTamano);
      }
      return true;
    case WM_CAPTURECHANGED:
      if (v.Arrastrando && reinterpret_cast<HWND>(lparam) != hwnd) v.Arrastrando = false;
      return true;
    default:
      return false;
  }
}
