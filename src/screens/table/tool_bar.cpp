#include "screens/table/tool_bar.h"

#include "base/globals.h"
#include "base/resource.h"
#include "controls/zr_objects.h"
#include "puzzle/avisos.h"
#include "puzzle/reloj.h"
#include "screens/closing/honor_window.h"
#include "screens/closing/video_window.h"
#include "screens/settings/music_window.h"
#include "screens/table/bar_panel.h"
#include "screens/table/table_helps.h"
#include "util/image_ops.h"
#include "util/window_class.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

HWND HwndBarrHer = nullptr;
HWND HwndHerramientas = nullptr;
HWND HwndHint = nullptr;
HWND HwndEtiquetaBarrHer = nullptr;
std::unique_ptr<ControlDC> EtiquetaBarrHerDc;
bool HerramientasAbierto = false;

namespace {

constexpr const char* CLASE_BARRA = "CWNDBARRAHER";
constexpr const char* CLASE_PANEL = "CWNDHerramientas";
constexpr int Y_BARRA = 78;
constexpr POINT MOSAICO_BARRA{25, 139};
constexpr POINT MOSAICO_PANEL{98, 95};
constexpr int NUM_BOTONES = 4;
constexpr DWORD TIRAS[NUM_BOTONES] = {bmpHerRendirse, bmpHerHint, bmpHerMusica, bmpHerHonor};

ControlDC MosaicoBarraDc;
ControlDC MosaicoPanelDc;
HWND Botones[NUM_BOTONES] = {};
std::unique_ptr<ControlDC> TirasDc[NUM_BOTONES];

int AltoPanel() { return ScreenTam.y - Y_BARRA; }

// --- the bar

void CrearBarra(HWND hwnd) {
  MosaicoBarraDc.LoadResBitmap(bmpBarraHerMosaico);
  // Centred on the screen height, whatever the bar's own top. The point is taken in the background
  // window's client area, which is the screen once it is maximised: while it is being created, it
  // still lies inside its frame.
  POINT p{0, (ScreenTam.y - 140) / 2};
  MapWindowPoints(GetParent(hwnd), hwnd, &p, 1);
  HwndEtiquetaBarrHer =
      CrearEtiquetaBarra(hwnd, p.x, p.y, EtiquetaBarrHerDc, bmpBarraHerEtiqueta + static_cast<DWORD>(Idioma));
}

void PintarBarra(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  for (int y = ps.rcPaint.top; y < ps.rcPaint.bottom; y += MOSAICO_BARRA.y) {
    BitBlt(hdc, 0, y, MOSAICO_BARRA.x, MOSAICO_BARRA.y, static_cast<HIMAGE>(MosaicoBarraDc), 0, 0, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK BarraWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  static constexpr Barra BARRA{CrearBarra, PintarBarra, IniciarSalidaBarraHer, &HwndEtiquetaBarrHer, &EtiquetaBarrHerDc};
  return ProcBarra(BARRA, hwnd, msg, wparam, lparam);
}

// --- the panel

void CrearPanel(HWND hwnd) {
  MosaicoPanelDc.LoadResBitmap(bmpHerramientasMosaico);
  HerramientasAbierto = false;
  const int unidad = UnidadHerramientas(ScreenTam.y);
  for (int k = 0; k < NUM_BOTONES; ++k) Botones[k] = CrearBotonPanel(hwnd, 0, (k + 1) * unidad - 35, TirasDc[k], TIRAS[k]);
  HwndHint = Botones[1];
  CrearBotonesAyuda(hwnd, AltoPanel(), unidad);
}

void PintarPanel(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  const RECT& r = ps.rcPaint;
  // Columns are aligned with the tile; only the rows restart at the paint area's top.
  const int ancho = MOSAICO_PANEL.x - r.left;
  for (int y = r.top; ancho > 0 && y < r.bottom; y += MOSAICO_PANEL.y) {
    BitBlt(hdc, r.left, y, ancho, MOSAICO_PANEL.y, static_cast<HIMAGE>(MosaicoPanelDc), r.left, 0, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
}

void Vigilar(HWND hwnd) {
  if (PunteroDentro(hwnd, ANCHO_HERRAMIENTAS, AltoPanel())) return;
  KillTimer(hwnd, ID_VIGILANCIA);
  HerramientasAbierto = false;
  MostrarVentana(hwnd, false);
  MostrarBotones(Botones, NUM_BOTONES, false);
  MostrarBotonesAyuda(false);
}

void Accion(HWND boton) {
  if (AccionAyuda(boton)) return;
  if (boton == Botones[0]) {
    Rendirse();
  } else if (boton == Botones[1]) {
    SendMessage(HwndHint, ZR_SETENABLED, 0, Hint() ? 1 : 0);
  } else if (boton == Botones[2]) {
    ShowMusica(HwndPrincipal);
  } else if (boton == Botones[3]) {
    ShowHonor();
  }
}

void DestruirPanel() {
  for (auto& tira : TirasDc) tira.reset();
  DestruirBotonesAyuda();
}

LRESULT CALLBACK PanelWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  static constexpr Panel PANEL{CrearPanel, PintarPanel, Vigilar, Accion, DestruirPanel};
  return ProcPanel(PANEL, hwnd, msg, wparam, lparam);
}

void TerminarPuzzle() {
  SendMessage(HwndHint, ZR_SETENABLED, 0, 1);
  SendMessage(HwndHint, ZRANIM_SETTAG, 0, 0);
  SendMessage(HwndHint, ZRANIM_SETCUADRO, 0, 0);
  PlayVideo(1);
}

}  // namespace

int UnidadHerramientas(int alto_pantalla) { return static_cast<int>((alto_pantalla - 78) * 0.2); }

bool RegistrarBarraHer(HINSTANCE instance) { return RegistrarVentana(instance, CLASE_BARRA, BarraWndProc); }
bool RegistrarHerramientas(HINSTANCE instance) {
  AvisosDelMotor().FinPuzzle = TerminarPuzzle;
  return RegistrarVentana(instance, CLASE_PANEL, PanelWndProc);
}

void ShowBarraHer(HWND parent) {
  HwndBarrHer = CreateWindowEx(0, CLASE_BARRA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                               Y_BARRA, ANCHO_BARRA_HER, ScreenTam.y - 103, parent, nullptr, GetModuleHandle(nullptr),
                               nullptr);
}

void ShowHerramientas(HWND parent) {
  HwndHerramientas = CreateWindowEx(0, CLASE_PANEL, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, Y_BARRA,
                                    ANCHO_HERRAMIENTAS, AltoPanel(), parent, nullptr, GetModuleHandle(nullptr), nullptr);
}

void IniciarSalidaBarraHer() {
  if (HerramientasAbierto) return;
  HerramientasAbierto = true;
  MostrarVentana(HwndHerramientas, true);
  // Drawn straight into the panel, without waiting for paints; the panel is then marked as painted.
  HDC hdc = GetDC(HwndHerramientas);
  for (int x = -ANCHO_HERRAMIENTAS; x <= 0; ++x) {
    for (int y = 0; y < AltoPanel(); y += MOSAICO_PANEL.y) {
      BitBlt(hdc, x, y, MOSAICO_PANEL.x, MOSAICO_PANEL.y, static_cast<HIMAGE>(MosaicoPanelDc), 0, 0, SRCCOPY);
    }
  }
  MostrarBotones(Botones, NUM_BOTONES, true);
  MostrarBotonesAyuda(true);
  ReleaseDC(HwndHerramientas, hdc);
  ValidateRect(HwndHerramientas, nullptr);
  SetTimer(HwndHerramientas, ID_VIGILANCIA, INTERVALO_VIGILANCIA, nullptr);
}

