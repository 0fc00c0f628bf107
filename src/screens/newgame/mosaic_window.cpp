#include "screens/newgame/mosaic_window.h"

#include <memory>

#include "base/globals.h"
#include "controls/screen_controls.h"
#include "controls/zr_objects.h"
#include "puzzle/relieve.h"
#include "puzzle/vistas.h"
#include "screens/common/picture_window_proc.h"
#include "screens/common/window_drag.h"
#include "screens/table/box_window.h"
#include "screens/table/options_bar.h"
#include "util/ayuda.h"
#include "util/control_dc.h"
#include "util/image_ops.h"
#include "util/window_class.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

ControlDC MosaicoDc;
int IndiceMosaico = 0;

namespace {

const char* const CLASE_MOSAIC = "CWNDMOSAIC";
constexpr DWORD ESTILO_MOSAIC = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_DLGFRAME;
constexpr DWORD ESTILO_CONTROL = WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE;

constexpr DWORD bmpMosaicFondo = 133;
constexpr DWORD bmpMosaicTitulo = 2130;  // + language
constexpr DWORD bmpMosaicAceptar = 131;
constexpr DWORD bmpMosaicTira = 134;
constexpr DWORD bmpMosaicScroll = 135;
constexpr DWORD bmpMosaicRelieve = 136;
constexpr DWORD bmpMosaicoTabla = 6000;  // + texture index

struct Superficies {
  ControlDC Fondo;
  ControlDC TituloAceptar;  // the title first, drawn into the background; then the OK strip
  ControlDC Tira;
  ControlDC Scroll;
  ControlDC Relieve;
};
std::unique_ptr<Superficies> Dc;

HWND OwnerMosaic = nullptr;
HWND HwndAceptarMosaic = nullptr;
HWND HwndAyudaMosaic = nullptr;
HWND HwndTextura = nullptr;
HWND HwndScrollTextura = nullptr;
HWND HwndRelieve = nullptr;  // down: the pieces in relief; up: flat
ArrastreVentana Arrastre;

HWND CrearControl(HWND padre, const char* clase, int x, int y) {
  return CreateWindowEx(0, clase, "", ESTILO_CONTROL, x, y, 50, 50, padre, nullptr, GetModuleHandle(nullptr), nullptr);
}

LPARAM Imagen(ControlDC& dc) { return reinterpret_cast<LPARAM>(static_cast<HIMAGE>(dc)); }

void AplicarTextura() {
  MosaicoDc.LoadResBitmap(bmpMosaicoTabla + static_cast<DWORD>(IndiceMosaico));
  MosaicoPuzzle(static_cast<HIMAGE>(MosaicoDc));
}

void MostrarTextura(int indice) {
  IndiceMosaico = indice;
  SendMessage(HwndTextura, ZRANIM_SETCUADRO, 0, IndiceMosaico);
}

void Crear(HWND hwnd) {
  Arrastre = ArrastreVentana{};
  Dc->TituloAceptar.LoadResBitmap(bmpMosaicTitulo + static_cast<DWORD>(Idioma));
  const POINT titulo = Dc->TituloAceptar.tam();
  BitBlt(static_cast<HIMAGE>(Dc->Fondo), 17, 10, titulo.x, titulo.y, static_cast<HIMAGE>(Dc->TituloAceptar), 0, 0,
         SRCCOPY);
  Dc->TituloAceptar.LoadResBitmap(bmpMosaicAceptar);
  HwndAceptarMosaic = CrearControl(hwnd, "CZRCOMMAND", 0, 290);
  SendMessage(HwndAceptarMosaic, ZR_SETDC, 0, Imagen(Dc->TituloAceptar));

  HwndAyudaMosaic = CrearControl(hwnd, "CZRANIM", 135, 264);
  SendMessage(HwndAyudaMosaic, ZRANIM_SETFILAS, 0, 1);
  SendMessage(HwndAyudaMosaic, ZRANIM_SETCOLUMNAS, 0, 10);
  SendMessage(HwndAyudaMosaic, ZRANIM_SETCUADRO, 0, 0);
  SendMessage(HwndAyudaMosaic, ZR_SETDC, 0, reinterpret_cast<LPARAM>(AyudaDc ? static_cast<HIMAGE>(*AyudaDc) : nullptr));

  Dc->Tira.LoadResBitmap(bmpMosaicTira);
  HwndTextura = CrearControl(hwnd, "CZRANIM", 116, 110);
  SendMessage(HwndTextura, ZRANIM_SETFILAS, 0, NUM_MOSAICOS);
  SendMessage(HwndTextura, ZR_SETDC, 0, Imagen(Dc->Tira));
  SendMessage(HwndTextura, ZRANIM_SETCUADRO, 0, IndiceMosaico);

  Dc->Scroll.LoadResBitmap(bmpMosaicScroll);
  HwndScrollTextura = CrearControl(hwnd, "CZRSROLL", 236, 83);
  SendMessage(HwndScrollTextura, ZRSCROLL_SETUPSIZEY, 0, 37);
  SendMessage(HwndScrollTextura, ZRSCROLL_SETHOTSPOTSIZEY, 0, 83);
  SendMessage(HwndScrollTextura, ZRSCROLL_SETDOWNSIZEY, 0, 39);
  SendMessage(HwndScrollTextura, ZR_SETDC, 0, Imagen(Dc->Scroll));
  SendMessage(HwndScrollTextura, ZRSCROLL_SETMAX, 0, 0);
  SendMessage(HwndScrollTextura, ZRSCROLL_SETMIN, 0, -(NUM_MOSAICOS - 1));
  SendMessage(HwndScrollTextura, ZRSCROLL_SETSMALLCHANGE, 0, 1);
  SendMessage(HwndScrollTextura, ZRSCROLL_SETPIXELSUNIDAD, 0, 40);
  SendMessage(HwndScrollTextura, ZRSCROLL_SETVALUE, 0, -IndiceMosaico);

  // The look of the pieces goes with the table's: beside the texture, taking effect at once too.
  Dc->Relieve.LoadResBitmap(bmpMosaicRelieve);
  HwndRelieve = CrearControl(hwnd, "CZRCHECK", 18, 130);
  SendMessage(HwndRelieve, ZR_SETDC, 0, Imagen(Dc->Relieve));
  SendMessage(HwndRelieve, ZRCHECK_SETESTADO, 0, Relieve ? 1 : 0);
}

void Notificacion(HWND hwnd, WPARAM codigo, HWND control) {
  if (control == HwndAyudaMosaic) {
    AnimarBoton(control, codigo);
    if (codigo == ZRANIM_CLICK) RunHelp();
  } else if (control == HwndTextura) {
    if (codigo != ZRANIM_CLICK) return;
    MostrarTextura((IndiceMosaico + 1) % NUM_MOSAICOS);
    SendMessage(HwndScrollTextura, ZRSCROLL_SETVALUE, 0, -IndiceMosaico);
    AplicarTextura();
  } else if (control == HwndScrollTextura) {
    if (codigo != ZRSCROLL_CHANGE) return;
    MostrarTextura(-static_cast<int>(SendMessage(HwndScrollTextura, ZRSCROLL_GETVALUE, 0, 0)));
    AplicarTextura();
  } else if (control == HwndRelieve) {
    if (codigo == ZRCHECK_CHANGE) CambiarRelieve(SendMessage(HwndRelieve, ZRCHECK_GETESTADO, 0, 0) != 0);
  } else if (control == HwndAceptarMosaic) {
    if (codigo == ZRCOMMAND_CLICK) SendMessage(hwnd, WM_CLOSE, 0, 0);
  }
}

LRESULT CALLBACK MosaicWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (ArrastrarVentana(Arrastre, hwnd, msg, lparam)) return 0;
  if (ProcVentanaConFondo(hwnd, msg, wparam, Dc ? static_cast<HIMAGE>(Dc->Fondo) : nullptr, OwnerMosaic)) return 0;
  switch (msg) {
    case WM_CREATE:
      Crear(hwnd);
      return 0;
    case WM_DESTROY:
      Dc.reset();
      Arrastre = ArrastreVentana{};
      EnableWindow(OwnerMosaic, TRUE);
      return 0;
    case WM_ZRMESSAGE:
      Notificacion(hwnd, wparam, reinterpret_cast<HWND>(lparam));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

bool RegistrarMosaic(HINSTANCE instance) {
  return RegistrarVentana(instance, CLASE_MOSAIC, MosaicWndProc);
}

void ShowMosaic(HWND owner) {
  QuitarVentanas(nullptr);
  Dc = std::make_unique<Superficies>();
  Dc->Fondo.LoadResBitmap(bmpMosaicFondo);
  const POINT tam = Dc->Fondo.tam();
  RECT r{0, 0, tam.x, tam.y};
  AdjustWindowRect(&r, ESTILO_MOSAIC, FALSE);
  const int ancho = r.right - r.left;
  const int alto = r.bottom - r.top;
  OwnerMosaic = owner;
  EnableWindow(owner, FALSE);
  CreateWindowEx(0, CLASE_MOSAIC, "", ESTILO_MOSAIC, (GetSystemMetrics(SM_CXSCREEN) - ancho) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - alto) / 2, ancho, alto, owner, nullptr, GetModuleHandle(nullptr),
                 nullptr);
}
