// The control gallery: one full-screen window showing every kind of the game's controls with the
// real art of Velmora.rf, and the message window with its input box open over it, so that their
// look can be checked by eye (or in a headless screenshot). The archive is the one in the program
// folder (C:\VELMORA\, the executable's own folder), as the game finds it.
//
//   <build>/game/velmora_gallery --window 800x600            on the desktop
//   <build>/game/velmora_gallery --headless --script FILE    with a script that takes a screenshot

#include <array>
#include <memory>

#include "app/main_loop.h"
#include "base/globals.h"
#include "controls/zr_objects.h"
#include "screens/common/message_window.h"
#include "util/app_path.h"
#include "util/control_dc.h"
#include "util/image_ops.h"
#include "util/resource_file.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

constexpr const char* CLASE = "CWNDGALERIA";

// Archive pictures shown.
constexpr DWORD bmpTesela = 160;
constexpr DWORD bmpPanel = 214;
constexpr DWORD bmpPerilla = 507;
constexpr DWORD bmpAceptar = 223;
constexpr DWORD bmpCancelar = 222;
constexpr DWORD bmpBoxUnoVacio = 200;
constexpr DWORD bmpPestana = 1001;  // + 10 per tab
constexpr DWORD bmpForma = 184;
constexpr DWORD bmpSpin = 197;
constexpr DWORD bmpAyuda = 115;

constexpr POINT PANEL{20, 20};  // where picture 214 lies in the background

HINSTANCE Instancia = nullptr;
HWND HwndGaleria = nullptr;
// Composed once by ComponerFondo. WM_PAINT copies from it, and the slides and texts receive its
// handle as their background, so it has to be ready before those controls are made.
ControlDC FondoDc;
ControlDC PerillaDc, AceptarDc, CancelarDc, SpinDc, AyudaDc;
std::array<ControlDC, 6> BoxDc;
std::array<ControlDC, 2> PestanaDc;
std::array<ControlDC, 3> FormaDc;
std::array<HWND, 2> HwndAnim{};
std::array<HWND, 2> HwndSlide{};

// The inner cast selects ControlDC's conversion to an image handle. The handle is read at the
// moment of the call, so callers load or size the picture first and send the message afterwards.
LPARAM Imagen(ControlDC& dc) { return reinterpret_cast<LPARAM>(static_cast<HIMAGE>(dc)); }
// Packs x into the low word and y into the high word, 16 bits each. The point (89, 256) becomes
// 0x01000059.
LPARAM Punto(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Each control starts at 50 by 50 whatever its picture measures, with x and y relative to padre.
// Instancia must already be set, which WinMain does first.
HWND Control(HWND padre, const char* clase, int x, int y) {
  return CreateWindowEx(0, clase, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, x, y, 50, 50, padre, nullptr,
                        Instancia, nullptr);
}

// Loads the strip before its handle is sent to the new control. The callers pass a separate
// ControlDC at namespace scope for each button, so no button's picture is replaced by the next
// load. The returned handle lets them set the state.
HWND Boton(HWND padre, const char* clase, int x, int y, ControlDC& tira, DWORD id) {
  tira.LoadResBitmap(id);
  HWND boton = Control(padre, clase, x, y);
  SendMessage(boton, ZR_SETDC, 0, Imagen(tira));
  return boton;
}

// The table tile over the whole screen, and the music window's panel on it for the slides.
void ComponerFondo(POINT tam) {
  ControlDC tesela, panel;
  tesela.LoadResBitmap(bmpTesela);
  panel.LoadResBitmap(bmpPanel);
  FondoDc.AjustarTam(tam, true);
  CopyPalette(static_cast<HIMAGE>(panel), static_cast<HIMAGE>(FondoDc));
  const POINT t = tesela.tam();
  // Steps by the tile's own size and lets BitBlt clip what runs past the edge. With the 80-pixel
  // tile on an 800 by 600 screen this gives 10 columns and 8 rows, the last row starting at 560
  // and half hidden.
  for (int y = 0; y < tam.y; y += t.y)
    for (int x = 0; x < tam.x; x += t.x)
      BitBlt(static_cast<HIMAGE>(FondoDc), x, y, t.x, t.y, static_cast<HIMAGE>(tesela), 0, 0, SRCCOPY);
  const POINT p = panel.tam();
  // Drawn after the tiles so that it covers them. The archive's 260 by 306 panel then fills x 20
  // to 279 and y 20 to 325.
  BitBlt(static_cast<HIMAGE>(FondoDc), PANEL.x, PANEL.y, p.x, p.y, static_cast<HIMAGE>(panel), 0, 0, SRCCOPY);
}

// x is measured inside the panel, and PANEL is added because the control is a child of the whole
// window. For x = 69 the two points sent below are (89, 256) and (89, 120), so they share a column
// and lie 136 pixels apart.
HWND Slide(HWND padre, int x, int valor) {
  HWND s = Control(padre, "CZRSLIDE", PANEL.x + x, PANEL.y + 236);
  SendMessage(s, ZRSLIDE_SETFILAS, 0, 1);
  SendMessage(s, ZRSLIDE_SETCOLUMNAS, 0, 1);
  SendMessage(s, ZRSLIDE_SETORGRANURA, 0, Punto(PANEL.x + x, PANEL.y + 236));
  SendMessage(s, ZRSLIDE_SETDESTRANURA, 0, Punto(PANEL.x + x, PANEL.y + 100));
  SendMessage(s, ZRSLIDE_SETDCFONDO, 0, Imagen(FondoDc));
  SendMessage(s, ZR_SETDC, 0, Imagen(PerillaDc));
  SendMessage(s, ZRSLIDE_SETMAX, 0, 99);
  SendMessage(s, ZRSLIDE_SETVALUE, 0, valor);
  SendMessage(s, ZRSLIDE_SETCUADRO, 0, 0);
  return s;
}

// Texts lie on the composed background, so they take FondoDc where the buttons take a strip of
// their own. The colours, shadow and font are sent before the text itself.
HWND Texto(HWND padre, int x, int y, const char* texto, int alto, bool sombra) {
  HWND t = Control(padre, "CZRTXT", x, y);
  SendMessage(t, ZR_SETDC, 0, Imagen(FondoDc));
  SendMessage(t, ZRTXT_SETFORECOLOR, 0, static_cast<LPARAM>(RGB(255, 255, 255)));
  SendMessage(t, ZRTXT_SETBACKCOLOR, 0, static_cast<LPARAM>(RGB(0, 0, 0)));
  SendMessage(t, ZRTXT_SETLETRASOMB, 0, sombra ? 1 : 0);
  SendMessage(t, ZRTXT_SETDELAYSOMBRA, 0, 2);
  SendMessage(t, ZRTXT_SETFONTSIZE, 0, alto);
  SendMessage(t, ZRTXT_SETFONT, 0, reinterpret_cast<LPARAM>(FontName));
  SendMessage(t, ZRTXT_SETTEXT, 0, reinterpret_cast<LPARAM>(texto));
  return t;
}

// Both animated controls share the one strip in AyudaDc, which Crear loads first. Its 700 pixels
// in 10 columns make frames 70 wide, and cuadro picks the frame shown at the start.
HWND Animacion(HWND padre, int x, int y, LPARAM cuadro) {
  HWND a = Control(padre, "CZRANIM", x, y);
  SendMessage(a, ZRANIM_SETFILAS, 0, 1);
  SendMessage(a, ZRANIM_SETCOLUMNAS, 0, 10);
  SendMessage(a, ZRANIM_SETCUADRO, 0, cuadro);
  SendMessage(a, ZR_SETDC, 0, Imagen(AyudaDc));
  return a;
}

// Runs inside WM_CREATE, before CreateWindowEx has returned, so HwndGaleria is still null here.
// That is why hwnd is passed down as the parent of each control.
void Crear(HWND hwnd) {
  const POINT pantalla{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  ComponerFondo(pantalla);
  PerillaDc.LoadResBitmap(bmpPerilla);
  // Needs both the composed background and the knob picture from the lines above. One slide stands
  // at about the middle of its 0 to 99 range and the other at its maximum.
  HwndSlide = {Slide(hwnd, 69, 50), Slide(hwnd, 181, 99)};

  Boton(hwnd, "CZRCOMMAND", 300, 30, AceptarDc, bmpAceptar);
  HWND cancelar = Boton(hwnd, "CZRCOMMAND", 410, 30, CancelarDc, bmpCancelar);
  SendMessage(cancelar, ZR_SETENABLED, 0, 0);

  for (int i = 0; i < 2; ++i) {
    // Loads records 1001 and 1011, the same language index in two tab series. A tab's frame is 184
    // / 4 = 46 pixels high, so the step of 50 leaves a gap of 4.
    HWND tab = Boton(hwnd, "CZRCHECK", 520, 20 + 50 * i, PestanaDc[i], bmpPestana + 10 * i);
    SendMessage(tab, ZRCHECK_SETENABLEOPTION, 0, 1);
    SendMessage(tab, ZRCHECK_SETESTADO, 0, i == 0 ? 1 : 0);
  }
  for (int i = 0; i < 3; ++i) {
    HWND forma = Boton(hwnd, "CZRCHECK", 630 + 56 * i, 30, FormaDc[i], bmpForma + i);
    // Only the middle of the three shapes is put in the set state, so both looks can be compared
    // side by side.
    SendMessage(forma, ZRCHECK_SETESTADO, 0, i == 1 ? 1 : 0);
  }
  for (int i = 0; i < 6; ++i)
    Boton(hwnd, "CZRBOXSCOMMAND", pantalla.x - 25, pantalla.y / 2 - 112 + 46 * i, BoxDc[i], bmpBoxUnoVacio + i);

  HWND spin = Control(hwnd, "CZRSROLL", pantalla.x - 90, pantalla.y / 2 - 80);
  SpinDc.LoadResBitmap(bmpSpin);
  SendMessage(spin, ZR_SETDC, 0, Imagen(SpinDc));
  // These three heights must match the zones of record 197 in the archive layout: 40 + 79 + 41 =
  // 160, one band of the 480-pixel strip.
  SendMessage(spin, ZRSCROLL_SETUPSIZEY, 0, 40);
  SendMessage(spin, ZRSCROLL_SETHOTSPOTSIZEY, 0, 79);
  SendMessage(spin, ZRSCROLL_SETDOWNSIZEY, 0, 41);
  SendMessage(spin, ZRSCROLL_SETMAX, 0, 10);
  SendMessage(spin, ZRSCROLL_SETSMALLCHANGE, 0, 1);

  AyudaDc.LoadResBitmap(bmpAyuda);
  HwndAnim = {Animacion(hwnd, pantalla.x - 250, pantalla.y - 110, 0), Animacion(hwnd, pantalla.x - 160, pantalla.y - 110, 8)};

  Texto(hwnd, 30, pantalla.y - 110, "Velmora Puzzle", 30, true);
  Texto(hwnd, 30, pantalla.y - 65, "CZRTXT without shadow", 20, false);
}

// Controls report here through WM_ZRMESSAGE, with the code in wparam and their own handle in
// lparam. The handle arrays stay null until Crear fills them, so a report from a control still
// being created matches nothing.
void Notificar(HWND control, WPARAM codigo) {
  for (HWND a : HwndAnim)
    if (control == a) AnimarBoton(control, codigo);
  for (HWND s : HwndSlide)
    if (control == s && codigo == ZRSLIDE_CHANGE) SendMessage(s, ZRSLIDE_SETCUADRO, 0, 0);
}

// Every answer puts the question again, so the message window stays on show.
void Respuesta(bool) { ShowMensaje(20, HwndGaleria, Respuesta, true); }

LRESULT CALLBACK GaleriaProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      Crear(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      // Copies just the invalid rectangle from the composed picture, so a repaint never has to
      // build the background again.
      PaintClient(hdc, ps.rcPaint, static_cast<HIMAGE>(FondoDc), SRCCOPY);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ZRMESSAGE:
      Notificar(reinterpret_cast<HWND>(lparam), wparam);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

bool Registrar(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = GaleriaProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = CLASE;
  return RegisterClass(&wc) != 0;
}

}  // namespace

// The order matters: AppPath is computed before it is used to open the archive, the window classes
// are registered before any window is made, and the archive is open before CreateWindowEx, whose
// WM_CREATE loads the pictures.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  Instancia = instance;
  InitAppPath(instance);
  CargarSonidosInterfaz();
  InitZrObjects();
  RegistrarMensaje(instance);
  Registrar(instance);
  OpenResourceFile(AppPath + "Velmora.rf");

  // WS_MAXIMIZE overrides the 100 by 100 size, and WS_CLIPCHILDREN keeps the background painting
  // from covering the controls.
  HwndGaleria = CreateWindowEx(0, CLASE, "Gallery", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE, 0, 0,
                               100, 100, nullptr, nullptr, instance, nullptr);
  ShowMensaje(20, HwndGaleria, Respuesta, true);

  const int codigo = BucleMensajes();
  // Closed after the message loop has ended, so pictures can still be loaded for as long as
  // messages are handled.
  CloseResourceFile();
  return codigo;
}
