#include "screens/settings/language_window.h"

#include <memory>

#include "base/globals.h"
#include "base/idioma.h"
#include "base/resource.h"
#include "controls/screen_controls.h"
#include "controls/zr_objects.h"
#include "puzzle/preview_window.h"
#include "screens/common/window_drag.h"
#include "screens/table/box_window.h"
#include "screens/table/options_bar.h"
#include "screens/table/title_window.h"
#include "screens/table/tool_bar.h"
#include "util/control_dc.h"
#include "util/image_ops.h"
#include "util/window_class.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

HWND HwndCambioIdioma = nullptr;

namespace {

const char* const CLASE_CAMBIO_IDIOMA = "CWNDCAMBIOIDIOMA";
constexpr DWORD ESTILO_CAMBIO_IDIOMA = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_DLGFRAME;
constexpr DWORD ESTILO_CONTROL = WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE;

// The background is the music window's: the parchment without its two volume slots goes over them,
// and the title over the rule at the top, as the music window puts its own.
constexpr DWORD bmpIdiomaPanel = 401;
constexpr POINT POS_PANEL{14, 56};
constexpr DWORD bmpIdiomaTitulo = 402;  // + language
constexpr POINT POS_TITULO{55, 0};

constexpr UINT IDS_NOMBRE_IDIOMA = 7600;  // + language: its name in itself
constexpr int TAM_NOMBRE_IDIOMA = 32;
constexpr int TAM_TITULO_LUPA = 91;       // string 120 + language: at most 90 characters
constexpr POINT POS_PRIMER_IDIOMA{50, 60};
constexpr int PASO_IDIOMAS = 30;
constexpr int ALTO_LETRA = 30;
constexpr POINT POS_ACEPTAR{0, 256};
constexpr POINT POS_CANCELAR{177, 256};

struct Superficies {
  ControlDC Fondo;
  ControlDC Aceptar;
  ControlDC Cancelar;
};
std::unique_ptr<Superficies> Dc;

HWND HwndAceptar = nullptr;
HWND HwndCancelar = nullptr;
HWND HwndIdioma[NUM_IDIOMAS] = {};
int IdiomaPendiente = 0;
ArrastreVentana Arrastre;

LPARAM Imagen(ControlDC& dc) { return reinterpret_cast<LPARAM>(static_cast<HIMAGE>(dc)); }

HWND CrearControl(HWND padre, const char* clase, POINT pos) {
  return CreateWindowEx(0, clase, "", ESTILO_CONTROL, pos.x, pos.y, 50, 50, padre, nullptr, GetModuleHandle(nullptr),
                        nullptr);
}

HWND CrearBoton(HWND padre, POINT pos, ControlDC& imagen, DWORD id) {
  imagen.LoadResBitmap(id);
  HWND boton = CrearControl(padre, "CZRCOMMAND", pos);
  SendMessage(boton, ZR_SETDC, 0, Imagen(imagen));
  return boton;
}

COLORREF ColorDe(int idioma) { return idioma == IdiomaPendiente ? FontColorResalt : FontColor; }

HWND CrearNombre(HWND padre, int idioma) {
  HWND txt = CrearControl(padre, "CZRTXT", POINT{POS_PRIMER_IDIOMA.x, POS_PRIMER_IDIOMA.y + PASO_IDIOMAS * idioma});
  char nombre[TAM_NOMBRE_IDIOMA] = {};
  LoadString(GetModuleHandle(nullptr), IDS_NOMBRE_IDIOMA + static_cast<UINT>(idioma), nombre, sizeof nombre);
  SendMessage(txt, ZR_SETDC, 0, Imagen(Dc->Fondo));
  SendMessage(txt, ZRTXT_SETLETRASOMB, 0, 1);
  SendMessage(txt, ZRTXT_SETFORECOLOR, 0, static_cast<LPARAM>(ColorDe(idioma)));
  SendMessage(txt, ZRTXT_SETFONTSIZE, 0, ALTO_LETRA);
  SendMessage(txt, ZRTXT_SETFONT, 0, reinterpret_cast<LPARAM>(FontName));
  SendMessage(txt, ZRTXT_SETTEXT, 0, reinterpret_cast<LPARAM>(nombre));
  return txt;
}

void Crear(HWND hwnd) {
  HwndCambioIdioma = hwnd;
  Arrastre = ArrastreVentana{};
  IdiomaPendiente = Idioma;
  HwndAceptar = CrearBoton(hwnd, POS_ACEPTAR, Dc->Aceptar, bmpDialogoAceptar);
  HwndCancelar = CrearBoton(hwnd, POS_CANCELAR, Dc->Cancelar, bmpDialogoCancelar);
  for (int i = 0; i < NUM_IDIOMAS; ++i) HwndIdioma[i] = CrearNombre(hwnd, i);
}

void Destruir() {
  Dc.reset();
  Arrastre = ArrastreVentana{};
  HwndCambioIdioma = nullptr;
  for (HWND& h : HwndIdioma) h = nullptr;
  EnableWindow(HwndPrincipal, TRUE);
}

void Elegir(int idioma) {
  if (idioma == IdiomaPendiente) return;
  const int anterior = IdiomaPendiente;
  IdiomaPendiente = idioma;
  SendMessage(HwndIdioma[anterior], ZRTXT_SETFORECOLOR, 0, static_cast<LPARAM>(ColorDe(anterior)));
  SendMessage(HwndIdioma[idioma], ZRTXT_SETFORECOLOR, 0, static_cast<LPARAM>(ColorDe(idioma)));
}

void Notificacion(HWND hwnd, WPARAM codigo, HWND control) {
  if (control == HwndAceptar) {
    if (codigo != ZRCOMMAND_CLICK) return;
    if (IdiomaPendiente != Idioma) AplicarIdioma(IdiomaPendiente);
    SendMessage(hwnd, WM_CLOSE, 0, 0);
  } else if (control == HwndCancelar) {
    if (codigo == ZRCOMMAND_CLICK) SendMessage(hwnd, WM_CLOSE, 0, 0);
  } else if (codigo == ZRTXT_CLICK) {
    for (int i = 0; i < NUM_IDIOMAS; ++i)
      if (control == HwndIdioma[i]) Elegir(i);
  }
}

// A new picture for a control that shows one: loaded into its surface, then given to it again.
void Recargar(HWND control, ControlDC* imagen, DWORD id) {
  if (imagen == nullptr) return;
  imagen->LoadResBitmap(id);
  if (control != nullptr) SendMessage(control, ZR_SETDC, 0, Imagen(*imagen));
}

LRESULT CALLBACK CambioIdiomaWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (ArrastrarVentana(Arrastre, hwnd, msg, lparam)) return 0;
  switch (msg) {
    case WM_CREATE:
      Crear(hwnd);
      return 0;
    case WM_DESTROY:
      Destruir();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintClient(dc, ps.rcPaint, Dc ? static_cast<HIMAGE>(Dc->Fondo) : nullptr, SRCCOPY);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE:
      SetForegroundWindow(HwndPrincipal);
      DestroyWindow(hwnd);
      return 0;
    case WM_ZRMESSAGE:
      Notificacion(hwnd, wparam, reinterpret_cast<HWND>(lparam));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

void Pegar(DWORD id, POINT pos) {
  ControlDC pieza;
  if (!pieza.LoadResBitmap(id)) return;
  const POINT t = pieza.tam();
  BitBlt(static_cast<HIMAGE>(Dc->Fondo), pos.x, pos.y, t.x, t.y, static_cast<HIMAGE>(pieza), 0, 0, SRCCOPY);
}

// The background with the plain parchment over the slots and the title of the current language.
void PrepararFondo() {
  Dc->Fondo.LoadResBitmap(bmpDialogoFondo);
  Pegar(bmpIdiomaPanel, POS_PANEL);
  Pegar(bmpIdiomaTitulo + static_cast<DWORD>(Idioma), POS_TITULO);
}

}  // namespace

bool RegistrarCambioIdioma(HINSTANCE instance) {
  return RegistrarVentana(instance, CLASE_CAMBIO_IDIOMA, CambioIdiomaWndProc);
}

void ShowCambioIdioma() {
  QuitarVentanas(nullptr);
  Dc = std::make_unique<Superficies>();
  PrepararFondo();
  const POINT tam = Dc->Fondo.tam();
  RECT r{0, 0, tam.x, tam.y};
  AdjustWindowRect(&r, ESTILO_CAMBIO_IDIOMA, FALSE);
  const int ancho = r.right - r.left;
  const int alto = r.bottom - r.top;
  EnableWindow(HwndPrincipal, FALSE);
  CreateWindowEx(0, CLASE_CAMBIO_IDIOMA, "", ESTILO_CAMBIO_IDIOMA, (GetSystemMetrics(SM_CXSCREEN) - ancho) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - alto) / 2, ancho, alto, HwndPrincipal, nullptr,
                 GetModuleHandle(nullptr), nullptr);
}

void AplicarIdioma(int idioma) {
  Idioma = idioma;
  Recargar(HwndTituloNuevo, TituloNuevoDc.get(), bmpTituloNuevo + static_cast<DWORD>(Idioma));
  Recargar(HwndEtiquetaBarrHer, EtiquetaBarrHerDc.get(), bmpBarraHerEtiqueta + static_cast<DWORD>(Idioma));
  Recargar(HwndEtiquetaBarrOpc, EtiquetaBarrOpcDc.get(), bmpBarraOpcEtiqueta + static_cast<DWORD>(Idioma));
  // The result is not examined: a settings file that cannot be written only costs the next start.
  GuardarIdioma(Idioma);
  char titulo[TAM_TITULO_LUPA] = {};
  LoadString(GetModuleHandle(nullptr), IDS_PREVIEW + static_cast<UINT>(Idioma), titulo, TAM_TITULO_LUPA);
  SetWindowText(HwndPrevLupa, titulo);
  TraducirNombresBoxs();
}
