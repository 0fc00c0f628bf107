#include "screens/table/options_bar.h"

#include "base/globals.h"
#include "base/resource.h"
#include "controls/zr_objects.h"
#include "puzzle/preview_window.h"
#include "screens/newgame/mosaic_window.h"
#include "screens/saved/file_window.h"
#include "screens/settings/language_window.h"
#include "screens/table/bar_panel.h"
#include "screens/table/title_window.h"
#include "util/ayuda.h"
#include "util/image_ops.h"
#include "util/window_class.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

HWND HwndBarrOpc = nullptr;
HWND HwndOpciones = nullptr;
HWND HwndEtiquetaBarrOpc = nullptr;
std::unique_ptr<ControlDC> EtiquetaBarrOpcDc;
std::unique_ptr<ControlDC> AyudaDc;
std::unique_ptr<ControlDC> PreviewDc;
std::unique_ptr<ControlDC> SalirDc;
bool OpcionesAbierto = false;

namespace {

constexpr const char* CLASE_BARRA = "CWNDBARRAOPC";
constexpr const char* CLASE_PANEL = "CWNDOPCIONES";
constexpr POINT MOSAICO_BARRA{103, 25};
constexpr POINT MOSAICO_PANEL{103, 103};
constexpr int ANCHO_ETIQUETA = 104;
constexpr int NUM_BOTONES = 7;
constexpr int Y_BOTONES = 27;

ControlDC MosaicoBarraDc;
ControlDC MosaicoPanelDc;
// The texture, open, save and language buttons' strips; unlike help's, no other window shows them.
std::unique_ptr<ControlDC> TexturaDc;
std::unique_ptr<ControlDC> AbrirDc;
std::unique_ptr<ControlDC> GuardarDc;
std::unique_ptr<ControlDC> IdiomaDc;
HWND Botones[NUM_BOTONES] = {};

// --- the bar

void PintarBarra(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  for (int x = ps.rcPaint.left; x < ps.rcPaint.right; x += MOSAICO_BARRA.x) {
    BitBlt(hdc, x, 0, MOSAICO_BARRA.x, MOSAICO_BARRA.y, static_cast<HIMAGE>(MosaicoBarraDc), 0, 0, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
}

void CrearBarra(HWND hwnd) {
  MosaicoBarraDc.LoadResBitmap(bmpBarraOpcMosaico);
  HwndEtiquetaBarrOpc = CrearEtiquetaBarra(hwnd, (ScreenTam.x - ANCHO_ETIQUETA) / 2, 0, EtiquetaBarrOpcDc,
                                           bmpBarraOpcEtiqueta + static_cast<DWORD>(Idioma));
}

LRESULT CALLBACK BarraWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  static constexpr Barra BARRA{CrearBarra, PintarBarra, IniciarSalidaBarraOpc, &HwndEtiquetaBarrOpc, &EtiquetaBarrOpcDc};
  return ProcBarra(BARRA, hwnd, msg, wparam, lparam);
}

// --- the panel

void CrearPanel(HWND hwnd) {
  OpcionesAbierto = false;
  MosaicoPanelDc.LoadResBitmap(bmpOpcionesMosaico);
  Botones[0] = CrearBotonPanel(hwnd, BotonOpcionesX(ScreenTam.x, 1), Y_BOTONES, AyudaDc, bmpOpcAyuda);
  Botones[1] = CrearBotonPanel(hwnd, BotonOpcionesX(ScreenTam.x, 2), Y_BOTONES, PreviewDc, bmpOpcPreview);
  Botones[2] = CrearBotonPanel(hwnd, BotonOpcionesX(ScreenTam.x, 3), Y_BOTONES, SalirDc, bmpOpcSalir);
  Botones[3] = CrearBotonPanel(hwnd, BotonMosaicoX(ScreenTam.x), Y_BOTONES, TexturaDc, bmpOpcMosaico);
  Botones[4] = CrearBotonPanel(hwnd, BotonArchivoX(ScreenTam.x, 3), Y_BOTONES, AbrirDc, bmpOpcAbrir);
  Botones[5] = CrearBotonPanel(hwnd, BotonArchivoX(ScreenTam.x, 5), Y_BOTONES, GuardarDc, bmpOpcGuardar);
  Botones[6] = CrearBotonPanel(hwnd, BotonIdiomaX(ScreenTam.x), Y_BOTONES, IdiomaDc, bmpOpcIdioma);
}

void PintarPanel(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  const RECT& r = ps.rcPaint;
  // Rows are aligned with the tile; only the columns restart at the paint area's left edge.
  const int alto = MOSAICO_PANEL.y - r.top;
  for (int x = r.left; alto > 0 && x < r.right; x += MOSAICO_PANEL.x) {
    BitBlt(hdc, x, r.top, MOSAICO_PANEL.x, alto, static_cast<HIMAGE>(MosaicoPanelDc), 0, r.top, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
}

void Vigilar(HWND hwnd) {
  if (PunteroDentro(hwnd, ScreenTam.x, ALTO_OPCIONES)) return;
  KillTimer(hwnd, ID_VIGILANCIA);
  OpcionesAbierto = false;
  MostrarVentana(hwnd, false);
  MostrarBotones(Botones, NUM_BOTONES, false);
}

void Accion(HWND boton) {
  if (boton == Botones[0]) {
    RunHelp();
  } else if (boton == Botones[1]) {
    MostrarVentana(HwndPrevLupa, !IsWindowVisible(HwndPrevLupa));
  } else if (boton == Botones[2]) {
    SalirPrograma();
  } else if (boton == Botones[3]) {
    ShowMosaic(HwndPrincipal);
  } else if (boton == Botones[4]) {
    OfrecerAbrir();
  } else if (boton == Botones[5]) {
    OfrecerGuardar();
  } else if (boton == Botones[6]) {
    ShowCambioIdioma();
  }
}

void DestruirPanel() {
  AyudaDc.reset();
  PreviewDc.reset();
  SalirDc.reset();
  TexturaDc.reset();
  AbrirDc.reset();
  GuardarDc.reset();
  IdiomaDc.reset();
}

LRESULT CALLBACK PanelWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  static constexpr Panel PANEL{CrearPanel, PintarPanel, Vigilar, Accion, DestruirPanel};
  return ProcPanel(PANEL, hwnd, msg, wparam, lparam);
}

}  // namespace

int BotonOpcionesX(int ancho_pantalla, int k) { return k * ancho_pantalla / 4 - 35; }
int BotonMosaicoX(int ancho_pantalla) { return ancho_pantalla / 8 - 35; }
int BotonArchivoX(int ancho_pantalla, int octavo) { return octavo * ancho_pantalla / 8 - 35; }
int BotonIdiomaX(int ancho_pantalla) { return ancho_pantalla * 7 / 8 - 35; }

bool RegistrarBarraOpc(HINSTANCE instance) { return RegistrarVentana(instance, CLASE_BARRA, BarraWndProc); }
bool RegistrarOpciones(HINSTANCE instance) { return RegistrarVentana(instance, CLASE_PANEL, PanelWndProc); }

void ShowBarraOpc(HWND parent) {
  HwndBarrOpc = CreateWindowEx(0, CLASE_BARRA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                               ScreenTam.y - ALTO_BARRA_OPC, ScreenTam.x, ALTO_BARRA_OPC, parent, nullptr,
                               GetModuleHandle(nullptr), nullptr);
}

void ShowOpciones(HWND parent) {
  HwndOpciones = CreateWindowEx(0, CLASE_PANEL, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                                ScreenTam.y - ALTO_OPCIONES, ScreenTam.x, ALTO_OPCIONES, parent, nullptr,
                                GetModuleHandle(nullptr), nullptr);
}

void IniciarSalidaBarraOpc() {
  if (OpcionesAbierto) return;
  OpcionesAbierto = true;
  MostrarVentana(HwndOpciones, true);
  // Drawn straight into the panel, without waiting for paints; the panel is then marked as painted.
  HDC hdc = GetDC(HwndOpciones);
  for (int y = ALTO_OPCIONES; y >= 0; --y) {
    for (int x = 0; x < ScreenTam.x; x += MOSAICO_PANEL.x) {
      BitBlt(hdc, x, y, MOSAICO_PANEL.x, MOSAICO_PANEL.y, static_cast<HIMAGE>(MosaicoPanelDc), 0, 0, SRCCOPY);
    }
  }
  MostrarBotones(Botones, NUM_BOTONES, true);
  ReleaseDC(HwndOpciones, hdc);
  ValidateRect(HwndOpciones, nullptr);
  SetTimer(HwndOpciones, ID_VIGILANCIA, INTERVALO_VIGILANCIA, nullptr);
}
