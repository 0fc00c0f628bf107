// about.exe: the game's name, its version and the credits in a box in the middle of the screen. The
// window covers the whole screen, so that a click anywhere or a key closes it and ends the program,
// as the box says.

#include <cstring>

#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

constexpr const char* CLASE = "VELMORAABOUT";
constexpr int ANCHO = 440;
constexpr int ALTO = 260;
constexpr COLORREF FONDO = RGB(58, 36, 22);
constexpr COLORREF MARCO = RGB(196, 154, 92);
constexpr COLORREF TEXTO = RGB(244, 228, 196);
constexpr COLORREF AFUERA = RGB(0, 0, 0);

#ifndef VELMORA_VERSION
#error "the build gives the version (VELMORA_VERSION)"
#endif

// One line of text. y is the top of the line in window pixels; x is not stored because Pintar
// centres each line from its measured width.
struct Linea {
  const char* texto;
  int alto;
  int peso;
  int y;
};

constexpr Linea LINEAS[] = {
    {"Velmora Puzzle", 40, FW_BOLD, 36},
    {"Version " VELMORA_VERSION, 20, 400, 90},
    {"Programming, art, music and texts", 18, 400, 140},
    {"by the Velmora Puzzle team", 18, 400, 164},
    {"Click or press a key to close", 14, 400, 220},
};

void Pintar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  RECT pantalla;
  GetClientRect(hwnd, &pantalla);
  HBRUSH afuera = CreateSolidBrush(AFUERA);
  FillRect(hdc, &pantalla, afuera);
  DeleteObject(afuera);
  const int x0 = (pantalla.right - ANCHO) / 2;
  const int y0 = (pantalla.bottom - ALTO) / 2;
  RECT r{x0, y0, x0 + ANCHO, y0 + ALTO};
  HBRUSH marco = CreateSolidBrush(MARCO);
  FillRect(hdc, &r, marco);
  DeleteObject(marco);
  InflateRect(&r, -4, -4);
  HBRUSH fondo = CreateSolidBrush(FONDO);
  FillRect(hdc, &r, fondo);
  DeleteObject(fondo);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, TEXTO);
  for (const Linea& l : LINEAS) {
    HFONT fuente = CreateFont(l.alto, 0, 0, 0, l.peso, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "");
    HGDIOBJ anterior = SelectObject(hdc, fuente);
    const int n = static_cast<int>(std::strlen(l.texto));
    SIZE tam{};
    GetTextExtentPoint32(hdc, l.texto, n, &tam);
    TextOut(hdc, x0 + (ANCHO - tam.cx) / 2, y0 + l.y, l.texto, n);
    SelectObject(hdc, anterior);
    DeleteObject(fuente);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK AcercaWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instancia, HINSTANCE, LPSTR, int) {
  WNDCLASS wc{};
  wc.lpfnWndProc = AcercaWndProc;
  wc.hInstance = instancia;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = CLASE;
  if (RegisterClass(&wc) == 0) return 1;
  if (!CreateWindowEx(0, CLASE, "Velmora Puzzle", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                      GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instancia, nullptr)) {
    return 1;
  }
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}
