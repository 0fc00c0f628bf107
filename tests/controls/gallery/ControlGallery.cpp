// Puts every control class on a headless 800 x 600 screen, in its usual looks, and writes the screen
// as a BMP (the first argument, else controls_gallery.bmp), so that the look can be checked by eye.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "PalettedImage.h"
#include "automation/Screenshot.h"
#include "backend/headless/HeadlessBackend.h"
#include "controls/zr_objects.h"
#include "gdi/Screen.h"
#include "util/himage.h"
#include "util/image_ops.h"
#include "win32/kernel.h"

namespace {

// The gallery's palette: a few named colours, then a grey ramp from index 32.
enum : int { NEGRO, BLANCO, FONDO, AZUL, AZUL_CLARO, AZUL_OSCURO, GRIS, ROJO, AMARILLO, VERDE, NARANJA };
// RGBQUAD lists blue, green, red, so {40, 40, 200} is the red one. The entries must stay in the
// order of the enum above, whose values index them.
constexpr RGBQUAD COLORES[] = {{0, 0, 0, 0},       {255, 255, 255, 0}, {70, 52, 40, 0},   {200, 120, 40, 0},
                               {240, 180, 90, 0},  {120, 60, 20, 0},   {150, 150, 150, 0}, {40, 40, 200, 0},
                               {40, 210, 240, 0},  {60, 170, 60, 0},   {30, 130, 240, 0}};

// `valor` gives the palette index of each pixel. Indices past the named colours become the grey of
// the same value: 40 is (40, 40, 40) and 255 is white.
HIMAGE Imagen(int ancho, int alto, const std::function<int(int, int)>& valor) {
  return controls_test::MakePalettedImage(
      ancho, alto,
      [](int i) {
        const BYTE g = static_cast<BYTE>(i);
        return i < static_cast<int>(std::size(COLORES)) ? COLORES[i] : RGBQUAD{g, g, g, 0};
      },
      valor);
}

// A vertical strip of framed boxes, one colour per look.
HIMAGE Tira(int ancho, int alto, std::initializer_list<int> colores) {
  // An initializer_list has no subscript, hence the copy. With boxes 30 high, row 45 falls in box
  // 45 / 30 = 1, at its row 15.
  const std::vector<int> c(colores);
  return Imagen(ancho, alto * static_cast<int>(c.size()), [&](int x, int y) {
    const int yy = y % alto;
    const bool borde = x == 0 || yy == 0 || x == ancho - 1 || yy == alto - 1;
    return borde ? NEGRO : c[static_cast<std::size_t>(y / alto)];
  });
}

// Shared by the parent's painting, the labels and the slide, so that what they draw behind
// themselves matches the window around them. It must be set before the parent window exists.
HIMAGE s_fondo = nullptr;

// The parent's window procedure. It paints the background and answers the controls' notifications,
// which carry the code in the WPARAM and the control's handle in the LPARAM. A slide relies on the
// answer: its knob moves when the parent replies to a change with ZRSLIDE_SETCUADRO.
LRESULT CALLBACK Fondo(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
    HDC hdc = BeginPaint(hwnd, &ps);
    PaintClient(hdc, ps.rcPaint, s_fondo, SRCCOPY);
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (message == WM_ZRMESSAGE) {
    if (wparam == ZRSLIDE_CHANGE) SendMessage(reinterpret_cast<HWND>(lparam), ZRSLIDE_SETCUADRO, 0, 0);
    return 0;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

HWND s_padre = nullptr;

// The 50 x 50 is only a starting size; a text control, for one, takes the size of its text once it
// is ready. s_padre must exist by now.
HWND Control(const char* clase, int x, int y) {
  return CreateWindowEx(0, clase, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, x, y, 50, 50, s_padre, nullptr,
                        GetModuleHandle(nullptr), nullptr);
}
// Takes the LPARAM before the WPARAM, the reverse of SendMessage, because most calls here need
// only the former.
void Enviar(HWND h, UINT m, LPARAM l, WPARAM w = 0) { SendMessage(h, m, w, l); }
LPARAM P(HIMAGE image) { return reinterpret_cast<LPARAM>(image); }

void Rotulo(const char* texto, int x, int y, int alto = 14) {
  HWND t = Control("CZRTXT", x, y);
  Enviar(t, ZR_SETDC, P(s_fondo));
  Enviar(t, ZRTXT_SETLETRASOMB, 1);
  Enviar(t, ZRTXT_SETFONTSIZE, alto);
  Enviar(t, ZRTXT_SETFONT, reinterpret_cast<LPARAM>(""));
  // Sent last, so that the label is sized with its height and face already set.
  Enviar(t, ZRTXT_SETTEXT, reinterpret_cast<LPARAM>(texto));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string salida = argc > 1 ? argv[1] : "controls_gallery.bmp";
  plat::HeadlessBackend& hb = plat::HeadlessBackend::install({800, 600}, 32);
  InitZrObjects();
  // A board of 40-pixel squares: (45, 10) gives 1 + 0, odd, so FONDO; (45, 45) gives 1 + 1, even,
  // so grey 40.
  s_fondo = Imagen(800, 600, [](int x, int y) { return (x / 40 + y / 40) % 2 ? FONDO : 40; });
  WNDCLASS wc{};
  wc.lpfnWndProc = Fondo;
  wc.lpszClassName = "CWNDGALERIA";
  RegisterClass(&wc);
  // WS_CLIPCHILDREN keeps the background from being painted over the controls.
  s_padre = CreateWindowEx(0, "CWNDGALERIA", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 600, nullptr,
                           nullptr, nullptr, nullptr);

  Rotulo("CZRCOMMAND / CZRBOXSCOMMAND", 40, 30);
  HWND b = Control("CZRCOMMAND", 40, 60);
  Enviar(b, ZR_SETDC, P(Tira(90, 30, {AZUL, AZUL_CLARO, AZUL_OSCURO})));
  HWND bi = Control("CZRCOMMAND", 150, 60);
  // Goes in ahead of the picture, whose strip has four boxes where the plain button's has three.
  Enviar(bi, ZRCOMMAND_SETCUADROINHAB, 1);
  Enviar(bi, ZR_SETDC, P(Tira(90, 30, {GRIS, AZUL, AZUL_CLARO, AZUL_OSCURO})));
  Enviar(bi, ZR_SETENABLED, 0);
  HWND caja = Control("CZRBOXSCOMMAND", 260, 60);
  Enviar(caja, ZR_SETDC, P(Tira(40, 40, {VERDE, AMARILLO, NARANJA})));

  Rotulo("CZRCHECK", 40, 130);
  HWND c1 = Control("CZRCHECK", 40, 160);
  Enviar(c1, ZR_SETDC, P(Tira(30, 30, {BLANCO, AMARILLO, ROJO, NARANJA})));
  // The same strip as its neighbour, so that the two differ only in the state set below.
  HWND c2 = Control("CZRCHECK", 80, 160);
  Enviar(c2, ZR_SETDC, P(Tira(30, 30, {BLANCO, AMARILLO, ROJO, NARANJA})));
  Enviar(c2, ZRCHECK_SETESTADO, 1);

  Rotulo("CZRANIM (frames 0, 4, 8)", 40, 220);
  for (int i = 0; i < 3; ++i) {
    HWND a = Control("CZRANIM", 40 + 80 * i, 250);
    Enviar(a, ZRANIM_SETFILAS, 1);
    Enviar(a, ZRANIM_SETCOLUMNAS, 10);
    Enviar(a, ZRANIM_SETCUADRO, 0);
    // Frame k: a bar opening to k / 8 of the width; frame 9 pressed.
    Enviar(a, ZR_SETDC, P(Imagen(600, 40, [](int x, int y) {
             const int k = x / 60, xx = x % 60;
             if (xx == 0 || y == 0 || xx == 59 || y == 39) return static_cast<int>(NEGRO);
             if (k == 9) return static_cast<int>(AZUL_OSCURO);
             // The bar starts 4 pixels wide and grows with k: for k = 4 it ends at 4 + 52 x 4 / 8
             // = 30, and for k = 8 at 56.
             return xx < 4 + 52 * std::min(k, 8) / 8 ? static_cast<int>(NARANJA) : static_cast<int>(AZUL);
           })));
    Enviar(a, ZRANIM_SETCUADRO, 4 * i);
  }

  Rotulo("CZRSLIDE", 420, 30);
  // The position doesn't matter, as the slide places itself by the two ends of its slot.
  HWND s = Control("CZRSLIDE", 0, 0);
  Enviar(s, ZRSLIDE_SETDCFONDO, P(s_fondo));
  Enviar(s, ZR_SETDC, P(Imagen(24, 32, [](int x, int y) {
           // A disc of radius just under 8 around (12, 8) in each half: 7 pixels from the centre
           // gives 49, inside, and 8 gives 64, outside.
           const bool dentro = (x - 12) * (x - 12) + ((y % 16) - 8) * ((y % 16) - 8) < 60;
           // The lower half repeats the disc as a mask, black on white.
           if (y >= 16) return dentro ? static_cast<int>(NEGRO) : 255;
           // The casts give both returns the type int; a lambda can't deduce its type from an enum
           // here and an int above.
           return dentro ? static_cast<int>(AMARILLO) : static_cast<int>(NEGRO);
         })));
  Enviar(s, ZRSLIDE_SETORGRANURA, MAKELPARAM(440, 250));
  Enviar(s, ZRSLIDE_SETDESTRANURA, MAKELPARAM(440, 70));
  Enviar(s, ZRSLIDE_SETMAX, 99);
  // The slot runs 180 pixels upwards, so counting from 0 the knob's centre is at 250 - 180 x 30 /
  // 99 = 196, with the quotient cut to 54.
  Enviar(s, ZRSLIDE_SETVALUE, 30);

  Rotulo("CZRSROLL", 560, 30);
  HWND sc = Control("CZRSROLL", 560, 60);
  // Three zones stacked, each with its three looks one below the other: rows 0..89, 90..269 and
  // 270..359. Row 160 is 70 rows into the second zone, so its look is 70 / 60 = 1, yellow.
  Enviar(sc, ZR_SETDC, P(Imagen(30, 3 * 120, [](int x, int y) {
           const int zonas[3] = {30, 60, 30};
           int banda = 0;
           for (int z = 0; z < 3; ++z) {
             if (y < banda + 3 * zonas[z]) {
               const int look = (y - banda) / zonas[z], yy = (y - banda) % zonas[z];
               if (x == 0 || x == 29 || yy == 0 || yy == zonas[z] - 1) return static_cast<int>(NEGRO);
               return look == 0 ? static_cast<int>(VERDE) : look == 1 ? static_cast<int>(AMARILLO) : static_cast<int>(ROJO);
             }
             banda += 3 * zonas[z];
           }
           return static_cast<int>(NEGRO);
         })));
  // These three heights must agree with `zonas`, by which the picture was drawn.
  Enviar(sc, ZRSCROLL_SETUPSIZEY, 30);
  Enviar(sc, ZRSCROLL_SETHOTSPOTSIZEY, 60);
  Enviar(sc, ZRSCROLL_SETDOWNSIZEY, 30);

  Rotulo("CZRTXT, the pointer over the second", 40, 320);
  Rotulo("Velmora Puzzle", 40, 350, 24);
  Rotulo("Velmora Puzzle", 40, 390, 24);
  hb.run_until_idle();
  // Lands on the second text, whose corner is at (40, 390). The queue is run again afterwards so
  // that the hover look is on the screen before it is saved.
  hb.move(60, 400);
  hb.run_until_idle();

  if (plat::automation::write_screenshot(plat::screen_surface(), salida).is_error()) {
    std::fprintf(stderr, "controls_gallery: cannot write %s\n", salida.c_str());
    return 1;
  }
  return 0;
}
