#pragma once
// What the two selector windows (picture size and piece count) share: each keeps its picture, a DIB
// drawing handle and a drag that holds the capture and shows the closed-hand cursor while it runs.

#include "puzzle/menu_nuevo.h"
#include "win32/drawdib.h"
#include "win32/user.h"

struct VentanaSelector {
  ImagenSelector& Imagen;
  HDRAWDIB DrawDib = nullptr;
  bool Arrastrando = false;
};

// WM_CREATE: an empty picture block and a drawing handle; WM_DESTROY frees both.
void AbrirSelector(VentanaSelector& v);
void CerrarSelector(VentanaSelector& v);

// The class cursor, shown at once.
void PonerCursorSelector(HWND hwnd, HCURSOR cursor);

// A drag starts: capture and the closed hand.
void EmpezarArrastreSelector(VentanaSelector& v, HWND hwnd);
// The window's button-up and capture-change messages end a drag; true when `msg` was one of them.
bool TerminarArrastreSelector(VentanaSelector& v, HWND hwnd, UINT msg, LPARAM lparam);
