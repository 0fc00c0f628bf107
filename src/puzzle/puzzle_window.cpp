#include "puzzle/puzzle_window.h"

#include "puzzle/arrastre.h"
#include "puzzle/avisos.h"
#include "puzzle/menu_nuevo.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/vistas.h"
#include "util/debug.h"
#include "util/window_class.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

HWND HwndPuzzle = nullptr;
HCURSOR CursorFlecha = nullptr;
HCURSOR CursorEspera = nullptr;
HCURSOR CursorBox = nullptr;
HCURSOR CursorTamano = nullptr;
HCURSOR CursorTamanoArrastre = nullptr;

namespace {

const char* const CLASE_PUZZLE = "CWNDPUZZLE";
constexpr DWORD ESTILO_VISTA = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int MESA_X = 49;
constexpr int MESA_Y = 78;

// The rubber band's pen, one per view window (its own DC keeps it selected).
HPEN PlumaBanda[NUMVISTAS] = {};

int NumeroVista(HWND hwnd) {
  // Identifier 106 gives view 6, the table; 99 or 107 gives -1, and the window procedure then
  // falls back to default handling.
  const int v = GetDlgCtrlID(hwnd) - ID_VISTA;
  return v >= 0 && v < NUMVISTAS ? v : -1;
}

POINT PuntoDe(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

void Crear(HWND hwnd, int v) {
  DebugStop(TexturaMesa == nullptr, "se debe llamar la funcion MosaicoPuzzle antes de llamar ShowPuzzle");
  Vista& vista = Vistas[v];
  vista.Hwnd = hwnd;
  HDC dc = GetDC(hwnd);
  // R2_NOT inverts what lies under the line, so drawing the same band a second time removes it,
  // and the pen's colour plays no part.
  SetROP2(dc, R2_NOT);
  PlumaBanda[v] = CreatePen(PS_DASHDOT, 0, RGB(0, 0, 0));
  SelectObject(dc, PlumaBanda[v]);
  ReleaseDC(hwnd, dc);
  vista.DrawDib = DrawDibOpen();
  Arrastre.Modo = ARRASTRE_NADA;
  LiberarVista(v);
  // A view made while pieces lie in it would break the lists' segments; views are made before
  // any puzzle, when every count is already 0.
  if (!PuzzleExiste()) VistaCuenta[v] = 0;
}

void Destruir(HWND hwnd, int v) {
  // The first view destroyed empties the puzzle for all seven without repainting; for later ones
  // the counts are already 0, so no parent is messaged again.
  CerrarPuzzle(false);
  NumFilas = 0;
  NumColumnas = 0;
  Vista& vista = Vistas[v];
  LiberarVista(v);
  DrawDibClose(vista.DrawDib);
  vista.DrawDib = nullptr;
  HDC dc = GetDC(hwnd);
  // A pen still selected into a DC can't be deleted, so a stock pen takes its place first.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  ReleaseDC(hwnd, dc);
  DeleteObject(PlumaBanda[v]);
  PlumaBanda[v] = nullptr;
  vista.Hwnd = nullptr;
  if (hwnd == HwndPuzzle) HwndPuzzle = nullptr;
}

void Pintar(HWND hwnd, int v) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  Vista& vista = Vistas[v];
  // Source and target rectangles are equal, so only the damaged part is copied, unscaled.
  // BeginPaint and EndPaint run even without a picture, or Windows would keep sending WM_PAINT.
  if (vista.Imagen) {
    const RECT& r = ps.rcPaint;
    DrawDibDraw(vista.DrawDib, dc, r.left, r.top, r.right - r.left, r.bottom - r.top, &vista.Header,
                vista.Imagen.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, 0);
  }
  EndPaint(hwnd, &ps);
}


LRESULT CALLBACK PuzzleWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  const int v = NumeroVista(hwnd);
  if (v < 0) return DefWindowProc(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_CREATE:
      Crear(hwnd, v);
      return 0;
    case WM_DESTROY:
      Destruir(hwnd, v);
      return 0;
    case WM_SIZE:
      RedimensionarVista(v, LOWORD(static_cast<DWORD_PTR>(lparam)), HIWORD(static_cast<DWORD_PTR>(lparam)));
      return 0;
    case WM_PAINT:
      Pintar(hwnd, v);
      return 0;
    case WM_MOUSEMOVE:
      MoverVista(v, hwnd, PuntoDe(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      PulsarVista(v, hwnd, PuntoDe(lparam));
      return 0;
    case WM_LBUTTONUP:
      MostrarCursor(CursorEspera);
      // ReleaseCapture sends WM_CAPTURECHANGED before it returns; called ahead of SoltarVista it
      // would end the drag at (-1, -1) instead of the mouse's position.
      SoltarVista(v, hwnd, PuntoDe(lparam));
      MostrarCursor(CursorFlecha);
      ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      // While this view's own release runs, a capture lost to a window it opened (the completion
      // clip) must not run a second release inside the first.
      if (Arrastre.Modo != ARRASTRE_NADA && !Arrastre.Soltando && reinterpret_cast<HWND>(lparam) != hwnd) {
        SoltarVista(v, hwnd, POINT{-1, -1});
      }
      return 0;
    case WM_PALETTECHANGED:
      // This view's own palette change comes back as a message too; answering it could realize the
      // palette again without end.
      if (reinterpret_cast<HWND>(wparam) == hwnd) return 0;
      [[fallthrough]];
    case WM_QUERYNEWPALETTE: {
      HDC dc = GetDC(hwnd);
      DrawDibRealize(Vistas[v].DrawDib, dc, TRUE);
      ReleaseDC(hwnd, dc);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

void MostrarCursor(HCURSOR cursor) {
  if (cursor != nullptr) SetCursor(cursor);
}

bool RegistrarPuzzle(HINSTANCE instance) {
  // The table, then the two selectors and the floating preview, stopping at the first that fails.
  const bool registrado = RegistrarVentana(instance, CLASE_PUZZLE, PuzzleWndProc) && RegistrarSelectores(instance) &&
                          RegistrarLupa(instance);
  DebugStop(!registrado, "no se pudieron registrar las clases del puzzle");
  return registrado;
}

void ShowPuzzle(HWND principal) {
  HINSTANCE instancia = GetModuleHandle(nullptr);
  CursorFlecha = LoadCursor(nullptr, IDC_ARROW);
  CursorEspera = LoadCursor(nullptr, IDC_WAIT);
  CursorBox = LoadCursor(instancia, MAKEINTRESOURCE(245));
  CursorTamano = LoadCursor(instancia, MAKEINTRESOURCE(240));
  CursorTamanoArrastre = LoadCursor(instancia, MAKEINTRESOURCE(241));
  // Set before the table's window is created, which takes its size from here. A 1024 x 768 screen
  // gives 947 x 640; placed at 49, 78, that leaves 28 pixels at the right and 50 below when the
  // main window fills the screen.
  TamMesa = POINT{GetSystemMetrics(SM_CXSCREEN) - 77, GetSystemMetrics(SM_CYSCREEN) - 128};
  RelojPendiente = false;
  ActualizarConteoTimer(0, 0, 0, 0);
  ShowLupa(principal);
  HwndPuzzle = CreateWindowEx(0, CLASE_PUZZLE, "", ESTILO_VISTA, MESA_X, MESA_Y, TamMesa.x, TamMesa.y, principal,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_VISTA + VISTA_MESA)), instancia, nullptr);
}

HWND ShowPuzzleBox(HWND box_window, int box, int x, int y, int ancho, int alto, HWND boton) {
  DebugStop(box < 0 || box >= NUMBOXS, "Valor de Id invalido, supera el numero de boxs especificado");
  // Box 6 would otherwise take identifier 106 and pass for the table.
  if (box < 0 || box >= NUMBOXS) return nullptr;
  Vistas[box].BotonBox = boton;
  return CreateWindowEx(0, CLASE_PUZZLE, "", ESTILO_VISTA, x, y, ancho, alto, box_window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_VISTA + box)), GetModuleHandle(nullptr),
                        nullptr);
}
