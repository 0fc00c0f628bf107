#include "screens/table/title_window.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "base/globals.h"
#include "base/resource.h"
#include "controls/screen_controls.h"
#include "controls/zr_objects.h"
#include "puzzle/avisos.h"
#include "screens/newgame/new_game_start.h"
#include "util/app_path.h"
#include "util/ayuda.h"
#include "util/image_ops.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/mmsystem.h"
#include "win32/user.h"

HWND HwndTituloPavon = nullptr;
HWND HwndTituloNuevo = nullptr;
std::unique_ptr<ControlDC> TituloNuevoDc;
String TextoTiempo;

namespace {

constexpr const char* CLASE_TITULO = "CWNDPAVONTITULO";
constexpr int ANCHO_MOSAICO = 76;
constexpr int RELOJ_Y = 12;
constexpr int RELOJ_ANCHO = 140;

ControlDC FondoDc;  // 122: lives for the whole run
std::unique_ptr<ControlDC> AcercaDc;
std::unique_ptr<ControlDC> MinimizarDc;
std::unique_ptr<ControlDC> SalirTituloDc;
HWND HwndAcerca = nullptr;
HWND HwndMinimizar = nullptr;
HWND HwndSalir = nullptr;
HFONT FuenteReloj = nullptr;
int PosRelojX = 0;

HWND Boton(HWND padre, int x, int y, std::unique_ptr<ControlDC>& imagen, DWORD id) {
  imagen = std::make_unique<ControlDC>();
  imagen->LoadResBitmap(id);
  return CrearControl(padre, "CZRCOMMAND", WS_CHILD | WS_VISIBLE, x, y, 0, static_cast<HIMAGE>(*imagen));
}

void Crear(HWND hwnd) {
  const int w = ScreenTam.x;
  FondoDc.LoadResBitmap(bmpTituloFondo);
  HwndTituloNuevo = Boton(hwnd, -2, 10, TituloNuevoDc, bmpTituloNuevo + static_cast<DWORD>(Idioma));
  HwndAcerca = Boton(hwnd, AcercaX(w), -1, AcercaDc, bmpTituloAcerca);
  HwndMinimizar = Boton(hwnd, w - 75, 0, MinimizarDc, bmpTituloMinimizar);
  HwndSalir = Boton(hwnd, w - 36, 0, SalirTituloDc, bmpTituloSalir);
  FuenteReloj = CreateFont(35, 0, 0, 0, 600, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, FontName);
  PosRelojX = RelojX(w);
}

// How wide the clock font draws `texto`: with some faces "00:00:00" is wider than the clock area.
int AnchoReloj(const String& texto) {
  if (HwndTituloPavon == nullptr || FuenteReloj == nullptr || texto.Len() <= 1) return 0;
  HDC hdc = GetDC(HwndTituloPavon);
  HGDIOBJ anterior = SelectObject(hdc, FuenteReloj);
  SIZE tam{};
  GetTextExtentPoint32(hdc, texto.ptr(), texto.Len() - 1, &tam);
  SelectObject(hdc, anterior);
  ReleaseDC(HwndTituloPavon, hdc);
  return tam.cx;
}

void Pintar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  const RECT& r = ps.rcPaint;
  // The tile is 78 rows high: a paint area starting lower takes only the rows left below its top.
  if (r.top < ALTO_TITULO + 1) {
    const int alto = ALTO_TITULO - r.top;
    for (int x = r.left; alto > 0 && x < r.right; x += ANCHO_MOSAICO) {
      BitBlt(hdc, x, r.top, ANCHO_MOSAICO, alto, static_cast<HIMAGE>(FondoDc), 0, r.top, SRCCOPY);
    }
  }
  if (TextoTiempo.Len() > 1) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, FontColor);
    HGDIOBJ anterior = SelectObject(hdc, FuenteReloj);
    TextOut(hdc, PosRelojX, RELOJ_Y, TextoTiempo.ptr(), TextoTiempo.Len() - 1);
    SelectObject(hdc, anterior);
  }
  EndPaint(hwnd, &ps);
}

void Notificacion(HWND control, WPARAM codigo) {
  if (codigo != ZRCOMMAND_CLICK) return;
  if (control == HwndTituloNuevo) {
    PedirNuevoJuego();
  } else if (control == HwndAcerca) {
    LanzarAcerca();
  } else if (control == HwndMinimizar) {
    ShowWindow(HwndPrincipal, SW_MINIMIZE);
  } else if (control == HwndSalir) {
    SalirPrograma();
  }
}

LRESULT CALLBACK TituloWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      Crear(hwnd);
      return 0;
    case WM_DESTROY:
      TituloNuevoDc.reset();
      AcercaDc.reset();
      MinimizarDc.reset();
      SalirTituloDc.reset();
      DeleteObject(FuenteReloj);
      FuenteReloj = nullptr;
      return 0;
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    case WM_QUERYNEWPALETTE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_ZRMESSAGE:
      Notificacion(reinterpret_cast<HWND>(lparam), wparam);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

void MostrarConteo(DWORD, DWORD horas, DWORD minutos, DWORD segundos) {
  char texto[40];
  std::snprintf(texto, sizeof texto, "%02lu:%02lu:%02lu", static_cast<unsigned long>(horas),
                static_cast<unsigned long>(minutos), static_cast<unsigned long>(segundos));
  const int antes = AnchoReloj(TextoTiempo);
  TextoTiempo = texto;
  // The clock area must reach past the old text as well as the new, or the old text's tail stays.
  const int ancho = std::max({RELOJ_ANCHO, antes, AnchoReloj(TextoTiempo)});
  const RECT r{PosRelojX, 10, PosRelojX + ancho, 60};
  InvalidateRect(HwndTituloPavon, &r, TRUE);
}

void SonarPegada() {
  if (SoundClick) PlaySound(static_cast<LPCSTR>(SoundClick), nullptr, SND_ASYNC | SND_MEMORY | SND_NODEFAULT | SND_NOWAIT);
}

}  // namespace

int RelojX(int ancho_pantalla) { return ((ancho_pantalla - 703) / 3) * 2 + 506; }
int AcercaX(int ancho_pantalla) { return (ancho_pantalla - 703) / 3 + 316; }

bool RegistrarTitulo(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.lpfnWndProc = TituloWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = CLASE_TITULO;
  AvisosDelMotor().ConteoTimer = MostrarConteo;
  AvisosDelMotor().PiezaPegada = SonarPegada;
  return RegisterClass(&wc) != 0;
}

void ShowTitulo(HWND principal) {
  HwndTituloPavon = CreateWindowEx(0, CLASE_TITULO, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                                   0, ScreenTam.x, ALTO_TITULO, principal, nullptr, GetModuleHandle(nullptr), nullptr);
}

void LanzarAcerca() {
  String ruta = AppPath + "about.exe";
  WIN32_FIND_DATA datos;
  HANDLE busqueda = FindFirstFile(ruta, &datos);
  if (busqueda == INVALID_HANDLE_VALUE) return;
  FindClose(busqueda);
  AbrirConShell(ruta);
}

void SalirPrograma() { SendMessage(HwndPrincipal, WM_CLOSE, 0, 0); }
