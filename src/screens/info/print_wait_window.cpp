#include "screens/info/print_wait_window.h"

#include <memory>

#include "base/globals.h"
#include "screens/common/justified_text.h"
#include "util/control_dc.h"
#include "util/image_ops.h"
#include "util/window_class.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

const char* const CLASE_ESPERA = "CWNDESPEREIMPRIMIENDO";
constexpr DWORD ESTILO_ESPERA = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_DLGFRAME;
constexpr DWORD bmpEsperaFondo = 148;
constexpr DWORD bmpEsperaProgreso = 262;  // frame 0 empty at (0, 0), frame 1 filled at (0, 44)
constexpr int TAM_CAJA = 44;
constexpr int X_CAJA = 125;
constexpr int PASO_CAJA = 50;
constexpr int Y_CAJA = 247;
constexpr UINT IDS_IMPRIMIENDO = 210;  // + language
constexpr int MAX_TEXTO = 70;

HWND OwnerEspera = nullptr;
std::unique_ptr<ControlDC> FondoEspera;
std::unique_ptr<ControlDC> ProgresoEspera;
char TextoEspera[MAX_TEXTO + 1] = "";

void Caja(int i, int cuadro) {
  BitBlt(static_cast<HIMAGE>(*FondoEspera), X_CAJA + PASO_CAJA * i, Y_CAJA, TAM_CAJA, TAM_CAJA,
         static_cast<HIMAGE>(*ProgresoEspera), 0, TAM_CAJA * cuadro, SRCCOPY);
}

void Pintar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  PaintClient(dc, ps.rcPaint, FondoEspera ? static_cast<HIMAGE>(*FondoEspera) : nullptr, SRCCOPY);
  DibujarTextoJustificado(dc, TextoEspera, FontName, 400, 30, FontColor, false, 0, 0, 20, 120, 460, 190);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK EsperaWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    case WM_CLOSE:
      SetForegroundWindow(OwnerEspera);
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      ProgresoEspera.reset();
      FondoEspera.reset();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

bool RegistrarEspera(HINSTANCE instance) {
  return RegistrarVentana(instance, CLASE_ESPERA, EsperaWndProc);
}

HWND AbrirEspera(HWND owner) {
  OwnerEspera = owner;
  FondoEspera = std::make_unique<ControlDC>();
  ProgresoEspera = std::make_unique<ControlDC>();
  FondoEspera->LoadResBitmap(bmpEsperaFondo);
  ProgresoEspera->LoadResBitmap(bmpEsperaProgreso);
  for (int i = 0; i < NUM_PROGRESO; ++i) Caja(i, 0);
  LoadString(GetModuleHandle(nullptr), IDS_IMPRIMIENDO + static_cast<UINT>(Idioma), TextoEspera, MAX_TEXTO + 1);
  const POINT tam = FondoEspera->tam();
  RECT r{0, 0, tam.x, tam.y};
  AdjustWindowRectEx(&r, ESTILO_ESPERA, FALSE, 0);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  HWND espera = CreateWindowEx(0, CLASE_ESPERA, "", ESTILO_ESPERA, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                               (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, owner, nullptr,
                               GetModuleHandle(nullptr), nullptr);
  if (espera) UpdateWindow(espera);
  return espera;
}

void MarcarProgreso(HWND espera, int i) {
  if (!FondoEspera || i < 0 || i >= NUM_PROGRESO) return;
  Caja(i, 1);
  InvalidateRect(espera, nullptr, FALSE);
  UpdateWindow(espera);
}
