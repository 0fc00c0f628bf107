// The main screen as start-up builds it: where everything stands, the bars' panels, the title
// strip's clock and buttons, the key preview of the loop, the floating preview.

#include <cstring>
#include <fstream>
#include <vector>

#include "app/background_window.h"
#include "AppFixture.h"
#include "automation/Screenshot.h"
#include "base/globals.h"
#include "controls/zr_objects.h"
#include "gdi/Screen.h"
#include "puzzle/avisos.h"
#include "puzzle/preview_window.h"
#include "puzzle/puzzle.h"
#include "screens/table/bar_panel.h"
#include "screens/table/box_window.h"
#include "screens/table/options_bar.h"
#include "screens/table/title_window.h"
#include "screens/table/tool_bar.h"

namespace app_test {
namespace {

using MainScreenTest = AppTest;

// Takes a position and a size, while RECT holds edges: right and bottom lie one past the last
// pixel, so the plain differences are the width and height.
void EsperaRect(RECT r, int x, int y, int w, int h) {
  EXPECT_EQ(r.left, x);
  EXPECT_EQ(r.top, y);
  EXPECT_EQ(r.right - r.left, w);
  EXPECT_EQ(r.bottom - r.top, h);
}

TEST_F(MainScreenTest, LayoutOn800x600) {
  Ejecutar({[&] {
    for (int i = 0; i < NUM_BOTONES_BOX; ++i) {
      SCOPED_TRACE(i);
      // The buttons form a column against the right edge (775 + 25 = 800). Button 2, for example,
      // starts at y 188 + 92 = 280.
      EsperaRect(Rect(HwndBotonBox[i]), 775, 188 + 46 * i, 25, 46);
      EXPECT_EQ(GetDlgCtrlID(HwndBotonBox[i]), 100 + i);
    }
    EsperaRect(RectEnPadre(HwndTituloPavon), 0, 0, 800, 78);
    EXPECT_EQ(RectEnPadre(Hijo(HwndTituloPavon, "CZRCOMMAND", 1)).left, 348) << "about button";

    // The bar starts under the title strip and ends where the options bar begins, 78 + 497 = 575.
    // The panel below is taller and reaches the bottom of the screen, 78 + 522 = 600.
    EsperaRect(RectEnPadre(HwndBarrHer), 0, 78, 25, 497);
    EsperaRect(RectEnPadre(HwndHerramientas), 0, 78, 98, 522);
    EXPECT_FALSE(IsWindowVisible(HwndHerramientas));
    // The position is relative to the bar, which itself starts at y 78. A label 140 high centred
    // on the screen starts at 230, hence 152 inside the bar.
    EXPECT_EQ(RectEnPadre(HwndEtiquetaBarrHer).top, (600 - 140) / 2 - 78) << "centred on the screen";
    const int y_herramientas[] = {69, 173, 277, 381};
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      HWND boton = Hijo(HwndHerramientas, "CZRANIM", k);
      EsperaRect(RectEnPadre(boton), 0, y_herramientas[k], 70, 70);
      EXPECT_FALSE(IsWindowVisible(boton));
    }
    // Other tests reach the hint button through this global, so its place in the creation order is
    // pinned here.
    EXPECT_EQ(Hijo(HwndHerramientas, "CZRANIM", 1), HwndHint);

    EsperaRect(RectEnPadre(HwndBarrOpc), 0, 575, 800, 25);
    // Bar and panel share the bottom edge of the screen (575 + 25 and 497 + 103 are both 600), so
    // the open panel covers the bar.
    EsperaRect(RectEnPadre(HwndOpciones), 0, 497, 800, 103);
    EsperaRect(RectEnPadre(HwndEtiquetaBarrOpc), 348, 0, 104, 25);
    // Help, preview, quit, then the table texture left of help, open and save either side of the
    // preview, and the language right of quit.
    const int x_opciones[] = {165, 365, 565, 65, 265, 465, 665};
    // The index follows the order of the children, not their order on screen. Sorted by x, the
    // buttons are an even 100 pixels apart, from 65 to 665.
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(k);
      EsperaRect(RectEnPadre(Hijo(HwndOpciones, "CZRANIM", k)), x_opciones[k], 27, 70, 70);
    }

    EsperaRect(Rect(HwndPrevLupa), 200, 300, 240, 211);
    EXPECT_FALSE(IsWindowVisible(HwndPrevLupa));
    EXPECT_EQ(Texto(HwndPrevLupa), "Preview");
    EXPECT_EQ(GetWindow(HwndPrevLupa, GW_OWNER), HwndPrincipal);
    EXPECT_EQ(TextoTiempo, "00:00:00");
  }});
}

TEST_F(MainScreenTest, TitleStripOn1024) {
  EXPECT_EQ(RelojX(1024), 720);
  EXPECT_EQ(AcercaX(1024), 423);
  EXPECT_EQ(RelojX(800), 570);
  Ejecutar(1024, 768, 32, {[&] {
    EXPECT_EQ(RectEnPadre(Hijo(HwndTituloPavon, "CZRCOMMAND", 1)).left, 423);
    // These two buttons keep a fixed distance from the right edge, whatever the screen width.
    EXPECT_EQ(RectEnPadre(Hijo(HwndTituloPavon, "CZRCOMMAND", 2)).left, 1024 - 75);
    EXPECT_EQ(RectEnPadre(Hijo(HwndTituloPavon, "CZRCOMMAND", 3)).left, 1024 - 36);
    // The black digits begin at the clock's x and not before it.
    int primero = -1;
    // Scans column by column, so the first hit is the leftmost black pixel. The break leaves the
    // inner loop and the condition on primero ends the outer one. Starting at 600 catches digits
    // drawn too early; with no black pixel at all, primero stays -1 and the check below fails.
    for (int x = 600; x < 900 && primero < 0; ++x)
      for (int y = 12; y < 55; ++y)
        if (hb().pixel(x, y) == 0x000000) {
          primero = x;
          break;
        }
    EXPECT_GE(primero, 720);
    EXPECT_LT(primero, 730);
  }});
}

TEST_F(MainScreenTest, OptionsPanelOn1024) {
  // The wider screen spreads the buttons, 128 pixels apart instead of 100, while their size and
  // their height in the panel stay the same.
  Ejecutar(1024, 768, 32, {[&] {
    EsperaRect(RectEnPadre(HwndOpciones), 0, 665, 1024, 103);
    const int x_opciones[] = {221, 477, 733, 93, 349, 605, 861};
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(k);
      EsperaRect(RectEnPadre(Hijo(HwndOpciones, "CZRANIM", k)), x_opciones[k], 27, 70, 70);
    }
  }});
}

TEST_F(MainScreenTest, TextureButtonOpensTheChooserOwnedByTheBackground) {
  // Declared outside the steps because the handle is found in one and checked in the next, after
  // the window it named is gone.
  HWND chooser = nullptr;
  Ejecutar({[&] {
              EXPECT_EQ(Ventana("CWNDMOSAIC"), nullptr);
              hb().move(400, 590);
            },
            [&] {
              // A failed ASSERT inside a step returns from that lambda alone. Here it prevents a
              // click on whatever lies at that point when the panel has not opened.
              ASSERT_TRUE(OpcionesAbierto);
              // The centre of the texture button: its left edge 65 plus half of 70, and the
              // panel's top 497 plus the button's offset 27 plus half of 70, giving (100, 559).
              hb().click(65 + 35, 497 + 27 + 35);
            },
            [&] {
              chooser = Ventana("CWNDMOSAIC");
              ASSERT_NE(chooser, nullptr);
              EXPECT_TRUE(IsWindowVisible(chooser));
              EXPECT_EQ(GetWindow(chooser, GW_OWNER), HwndPrincipal);
              EXPECT_FALSE(IsWindowEnabled(HwndPrincipal));
              SendMessage(chooser, WM_CLOSE, 0, 0);
            },
            [&] {
              EXPECT_FALSE(IsWindow(chooser));
              EXPECT_TRUE(IsWindowEnabled(HwndPrincipal));
            }});
}

TEST_F(MainScreenTest, ClockText) {
  struct Caso {
    DWORD h, m, s;
    const char* texto;
  };
  // Each field is padded to two digits, but hours are not cut to two: 100 hours gives "100:00:00".
  const Caso casos[] = {{1, 5, 30, "01:05:30"}, {0, 0, 0, "00:00:00"}, {100, 0, 0, "100:00:00"}, {9, 10, 59, "09:10:59"}};
  Ejecutar({[&] {
    for (const Caso& c : casos) {
      ActualizarConteoTimer(0, c.h, c.m, c.s);
      EXPECT_EQ(TextoTiempo, c.texto);
    }
  }});
}

TEST_F(MainScreenTest, MinimisePausesTheClockAndRestoreResumesIt) {
  Ejecutar({[&] {
              IniciarReloj();
              // Zeroed after the clock is started, so the two-second wait is counted from 0.
              SegundosJuego = 0;
              Esperar(2000);
            },
            [&] {
              EXPECT_EQ(SegundosJuego, 2u);
              EXPECT_EQ(TextoTiempo, "00:00:02");
              // The button begins 75 pixels from the right edge, so the click lands at x 735, ten
              // pixels inside it.
              hb().click(800 - 75 + 10, 10);  // the title strip's minimise button
            },
            [&] {
              EXPECT_TRUE(IsIconic(HwndPrincipal));
              EXPECT_TRUE(Pausado);
              Esperar(3000);
            },
            [&] {
              // Three more seconds have passed while minimised. A clock that kept running would
              // show 5 here, and one that caught up on restore would miss the 3 expected at the
              // end.
              EXPECT_EQ(SegundosJuego, 2u);
              ShowWindow(HwndPrincipal, SW_RESTORE);
            },
            [&] {
              EXPECT_FALSE(IsIconic(HwndPrincipal));
              EXPECT_FALSE(Pausado);
              Esperar(1000);
            },
            [&] {
              EXPECT_EQ(SegundosJuego, 3u);
              // Stops the clock this test started, so it does not go on running after the last
              // check.
              PararReloj();
            }});
}

// The points are screen positions on the 800 by 600 layout: one on the bar that opens the panel,
// one on the open panel but off the bar, and one just outside both. The name selects the panel and
// also labels the test.
struct Panel {
  const char* nombre;
  POINT barra, dentro, fuera;
};

class PanelTest : public AppTest, public ::testing::WithParamInterface<Panel> {};

TEST_P(PanelTest, OpensOnTheBarStaysWhilePointedAtClosesWithin100ms) {
  const Panel p = GetParam();
  const bool herramientas = std::strcmp(p.nombre, "tools") == 0;
  // These are lambdas, not values read once, because the windows do not exist until Ejecutar runs
  // and the open flags change between steps.
  auto panel = [&] { return herramientas ? HwndHerramientas : HwndOpciones; };
  auto abierto = [&] { return herramientas ? HerramientasAbierto : OpcionesAbierto; };
  Ejecutar({[&] { hb().move(p.barra.x, p.barra.y); },
            [&] {
              EXPECT_TRUE(abierto());
              EXPECT_TRUE(IsWindowVisible(panel()));
              EXPECT_TRUE(IsWindowVisible(Hijo(panel(), "CZRANIM", 0)));
              hb().move(p.dentro.x, p.dentro.y);
              // A long stay compared with the 100 ms allowed for closing: a panel that closed
              // whenever the pointer left its bar would be gone by the next step.
              Esperar(500);
            },
            [&] {
              EXPECT_TRUE(abierto());
              hb().move(p.fuera.x, p.fuera.y);
              Esperar(100);
            },
            [&] {
              EXPECT_FALSE(abierto());
              EXPECT_FALSE(IsWindowVisible(panel()));
              EXPECT_FALSE(IsWindowVisible(Hijo(panel(), "CZRANIM", 0)));
              // The tile was drawn by the slide and the buttons by themselves: the bar shows again.
              hb().move(p.barra.x, p.barra.y);
            },
            [&] { EXPECT_TRUE(abierto()) << "opens again"; }});
}

// The points sit on the panels' edges. The tools panel covers x 0 to 97, so 97 is inside and 99
// outside; the options panel starts at y 497, so 497 is inside and 496 is not. Changing the layout
// checked in LayoutOn800x600 means changing these too.
INSTANTIATE_TEST_SUITE_P(Bars, PanelTest,
                         ::testing::Values(Panel{"tools", {10, 300}, {97, 590}, {99, 300}},
                                           Panel{"options", {400, 590}, {799, 497}, {400, 496}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(MainScreenTest, HintButtonIsResetWhenThePuzzleIsFinished) {
  Ejecutar({[&] {
    // The button is first disabled and given a nonzero tag and frame, so that each of the three
    // checks below can fail if the reset skips its part.
    SendMessage(HwndHint, ZR_SETENABLED, 0, 0);
    SendMessage(HwndHint, ZRANIM_SETTAG, 0, 3);
    SendMessage(HwndHint, ZRANIM_SETCUADRO, 0, 9);
    NotificarFinPuzzle();
    EXPECT_EQ(SendMessage(HwndHint, ZR_GETENABLED, 0, 0), 1);
    EXPECT_EQ(SendMessage(HwndHint, ZRANIM_GETTAG, 0, 0), 0);
    EXPECT_EQ(SendMessage(HwndHint, ZRANIM_GETCUADRO, 0, 0), 0);
  }});
}

TEST_F(MainScreenTest, ToolsPanelGivesHintsUntilTheShareIsUsedThenGivesUp) {
  // The hint and give-up buttons, centred on 2 and 1 units of the panel (at y 78).
  const POINT hint{35, 78 + 173 + 35};
  // On screen the hint button's centre is at y 286 and the give-up button's at 182. Both are at x
  // 35, half the width of a 70 pixel button.
  const POINT rendirse{35, 78 + 69 + 35};
  Ejecutar({[&] {
              ASSERT_TRUE(ilActual.OpenImageFile("C:\\VELMORA\\Image\\1.bmp"));
              // The picture, the rows and columns and the scale are globals set before NuevoPuzzle
              // is called with its own arguments. Two rows by three columns make the six pieces on
              // which the hint limit rests: 20 percent is 1.2, cut down to 1.
              NumFilas = 2;
              NumColumnas = 3;
              Escala = 0.5;
              ASSERT_TRUE(NuevoPuzzle(2, 2, 5000));
              // Six pieces allow one hint (20 percent).
              EXPECT_EQ(LimiteHints(), 1);
              EsperaRect(Rect(HwndPrevLupa), 200, 300, 248, 219);
              hb().move(10, 300);
            },
            [&] {
              ASSERT_TRUE(HerramientasAbierto);
              hb().move(hint.x, hint.y);
              Esperar(700);
            },
            [&] { hb().click(hint.x, hint.y); },
            [&] {
              EXPECT_EQ(HintsUsados, 1);
              EXPECT_EQ(SendMessage(HwndHint, ZR_GETENABLED, 0, 0), 0);
              // The share is used up, so this second click on the same spot must leave the count
              // at 1.
              hb().click(hint.x, hint.y);
            },
            [&] {
              EXPECT_EQ(HintsUsados, 1) << "a disabled hint button ignores the mouse";
              hb().move(rendirse.x, rendirse.y);
              Esperar(700);
            },
            [&] { hb().click(rendirse.x, rendirse.y); },
            [&] {
              EXPECT_TRUE(Terminado);
              // Clears the puzzle so that it does not remain after the test.
              ResetPuzzle();
            }});
}

// A game on the table with its box and the floating preview open, left beside the automation run's
// screenshots for people to look at.
TEST_F(MainScreenTest, PuzzleWithBoxAndPreviewScreenshot) {
  Ejecutar({[&] {
              ASSERT_TRUE(ilActual.OpenImageFile("C:\\VELMORA\\Image\\2.bmp"));
              NumFilas = 4;
              NumColumnas = 5;
              Escala = 1.0;
              ASSERT_TRUE(NuevoPuzzle(2, 2, 5001));
              // The centre of the third box button, (787, 303), which opens box 2.
              hb().click(787, 188 + 46 * 2 + 23);
            },
            [&] {
              MostrarVentana(HwndPrevLupa, true);
              // The zero width and height are ignored because of SWP_NOSIZE; the call moves the
              // window without resizing, raising or activating it.
              SetWindowPos(HwndPrevLupa, nullptr, 520, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            },
            [&] {
              EXPECT_TRUE(IsWindowVisible(HwndPrevLupa));
              EXPECT_TRUE(IsWindowVisible(HwndBox[2]));
              // The preview shows the picture below its strip, not the black background.
              EXPECT_NE(hb().pixel(520 + 4 + 120, 90 + 35 + 90), 0x000000u);
              // The call reports failure through its result, so an image that cannot be written
              // fails the test instead of going unnoticed.
              EXPECT_FALSE(plat::automation::write_screenshot(plat::screen_surface(),
                                                              VELMORA_SCREENS_DIR "/main_puzzle_preview.bmp")
                               .is_error());
              ResetPuzzle();
            }});
}

// --- the loop's key preview

struct Preview {
  // consumir is the answer the parent gives to a preview. The two lists record, in order, the
  // characters offered to the parent and those that reached the child.
  bool consumir = false;
  std::vector<WPARAM> ofrecidos;
  std::vector<WPARAM> recibidos;
};
// Global because window procedures are plain functions and cannot capture a test's variables. It
// outlives the test, which is why the test starts by resetting it.
Preview s_preview;

// A nonzero answer to the preview message tells the loop that the character is used up, so it is
// not passed on to the child.
LRESULT CALLBACK PadreProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ZRKEYPREVIEW) {
    s_preview.ofrecidos.push_back(wp);
    return s_preview.consumir ? 1 : 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT CALLBACK HijoProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CHAR) s_preview.recibidos.push_back(wp);
  return DefWindowProc(hwnd, msg, wp, lp);
}

TEST_F(MainScreenTest, KeyPreviewConsumesACharacterForAChild) {
  s_preview = {};
  HWND hijo = nullptr;
  Ejecutar({[&] {
              // One structure serves both classes: RegisterClass keeps its own copy, so the
              // procedure and name can be changed and registered again.
              WNDCLASS wc{};
              wc.lpfnWndProc = PadreProc;
              wc.lpszClassName = "CWNDPRUEBAPADRE";
              RegisterClass(&wc);
              wc.lpfnWndProc = HijoProc;
              wc.lpszClassName = "CWNDPRUEBAHIJO";
              RegisterClass(&wc);
              HWND padre = CreateWindowEx(0, "CWNDPRUEBAPADRE", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200,
                                          HwndPrincipal, nullptr, nullptr, nullptr);
              hijo = CreateWindowEx(0, "CWNDPRUEBAHIJO", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, padre, nullptr,
                                    nullptr, nullptr);
              // Typed text goes to the window with the focus. It has to be the child, or there
              // would be no parent to offer the character to first.
              SetFocus(hijo);
              s_preview.consumir = true;
              hb().text("a");
            },
            [&] {
              EXPECT_EQ(s_preview.ofrecidos, std::vector<WPARAM>{'a'});
              EXPECT_TRUE(s_preview.recibidos.empty()) << "a consumed character never reaches the child";
              s_preview.consumir = false;
              hb().text("b");
            },
            [&] {
              // The lists keep growing through the test, so the "a" of the first half is still
              // expected here, while the child has received just the "b".
              EXPECT_EQ(s_preview.ofrecidos, (std::vector<WPARAM>{'a', 'b'}));
              EXPECT_EQ(s_preview.recibidos, std::vector<WPARAM>{'b'});
              // Destroying the parent destroys the child with it.
              DestroyWindow(GetParent(hijo));
            }});
}

// --- the floating preview

// A 24-bit BMP file of that size.
void EscribirBmp(const std::string& ruta, int ancho, int alto) {
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  // Widths 640 and 300 give 1920 and 900, which need no padding.
  const int fila = (ancho * 3 + 3) & ~3;
  // The 54 bytes are the 14-byte file header and the 40-byte information header. The fill value
  // 0x80 makes every pixel mid grey, and the header bytes are overwritten below.
  std::vector<unsigned char> b(54 + static_cast<size_t>(fila) * alto, 0x80);
  // Fields are copied bytewise because offsets such as 2 and 10 are not aligned for a 32-bit
  // write. The bytes go out in the host's order, so this relies on a little-endian machine, as the
  // format is little-endian.
  auto u32 = [&b](size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
  auto u16 = [&b](size_t at, std::uint16_t v) { std::memcpy(&b[at], &v, 2); };
  b[0] = 'B';
  b[1] = 'M';
  u32(2, static_cast<std::uint32_t>(b.size()));
  u32(6, 0);
  u32(10, 54);
  u32(14, 40);
  u32(18, static_cast<std::uint32_t>(ancho));
  u32(22, static_cast<std::uint32_t>(alto));
  u16(26, 1);
  u16(28, 24);
  u32(30, 0);
  u32(34, static_cast<std::uint32_t>(fila * alto));
  // The remaining header fields would otherwise keep the 0x80 fill and be read as huge resolutions
  // and colour counts.
  for (int i = 38; i < 54; ++i) b[static_cast<size_t>(i)] = 0;
  std::ofstream(ruta, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Expects an absolute path: /tmp/a.bmp becomes Z:\tmp\a.bmp, with drive Z: standing for the root
// of the file system.
std::string RutaWindows(const std::string& posix) {
  std::string ruta = "Z:" + posix;
  for (char& c : ruta)
    if (c == '/') c = '\\';
  return ruta;
}

TEST(PreviewSize, FitsThePictureInto240x180) {
  struct Caso {
    POINT imagen, tam;
  };
  // The tighter side sets the scale. For 300x600 the height does, 180/600 = 0.3, giving 90x180;
  // for 1000x100 the width does, 0.24, giving 240x24. Smaller pictures are enlarged, as 100x75 is,
  // and an empty size yields the full 240x180 instead of dividing by zero.
  const Caso casos[] = {{{640, 480}, {240, 180}}, {{300, 600}, {90, 180}}, {{1000, 100}, {240, 24}},
                        {{240, 180}, {240, 180}}, {{100, 75}, {240, 180}},  {{0, 0}, {240, 180}}};
  for (const Caso& c : casos) {
    const POINT t = TamPreview(c.imagen);
    EXPECT_EQ(t.x, c.tam.x) << c.imagen.x << "x" << c.imagen.y;
    EXPECT_EQ(t.y, c.tam.y) << c.imagen.x << "x" << c.imagen.y;
  }
}

TEST_F(MainScreenTest, PreviewCaptionIsReadBackUpTo40Characters) {
  Ejecutar({[&] {
    const std::string largo(120, 'p');
    // Setting an overlong caption still succeeds; the text beyond 40 characters is dropped, not
    // refused.
    EXPECT_TRUE(SetWindowText(HwndPrevLupa, largo.c_str()));
    EXPECT_EQ(Texto(HwndPrevLupa), largo.substr(0, 40));
    char corto[8] = {};
    // The buffer size includes the terminator, so eight bytes hold seven characters.
    GetWindowText(HwndPrevLupa, corto, sizeof corto);
    EXPECT_STREQ(corto, "ppppppp");
  }});
}

TEST_F(MainScreenTest, PreviewWindowTakesThePictureSize) {
  const std::string ancha = Carpeta() + "/ancha.bmp";
  const std::string alta = Carpeta() + "/alta.bmp";
  EscribirBmp(ancha, 640, 480);
  EscribirBmp(alta, 300, 600);
  Ejecutar({[&] {
              ASSERT_TRUE(ilActual.OpenImageFile(RutaWindows(ancha).c_str()));
              ActualizarLupa();
              // The window is the fitted picture plus 8 in width and 39 in height: 240x180 gives
              // 248x219, and the tall picture's 90x180 gives 98x219 further down. Control 10 stays
              // 30 pixels from the right edge in both, at 218 and 68.
              EsperaRect(Rect(HwndPrevLupa), 200, 300, 248, 219);
              EXPECT_EQ(RectEnPadre(GetDlgItem(HwndPrevLupa, 10)).left, 218);
              ASSERT_TRUE(ilActual.OpenImageFile(RutaWindows(alta).c_str()));
              ActualizarLupa();
              EsperaRect(Rect(HwndPrevLupa), 200, 300, 98, 219);
              EXPECT_EQ(RectEnPadre(GetDlgItem(HwndPrevLupa, 10)).left, 68);
              // With no picture open the window must return to the full size and not keep the
              // narrow shape of the last one.
              ilActual.CloseImageFile();
              ActualizarLupa();
              EsperaRect(Rect(HwndPrevLupa), 200, 300, 248, 219);
              // The options panel's preview button shows it.
              hb().move(400, 590);
            },
            [&] { hb().click(365 + 35, 497 + 27 + 35); },
            [&] {
              EXPECT_TRUE(IsWindowVisible(HwndPrevLupa));
              // Dragged by its body.
              hb().press(300, 320);
            },
            [&] { hb().move(340, 300); },
            [&] { hb().release(340, 300); },
            [&] {
              // The pointer went from (300, 320) to (340, 300), so the window moves 40 right and
              // 20 up from (200, 300), keeping its size.
              EsperaRect(Rect(HwndPrevLupa), 240, 280, 248, 219);
              hb().move(400, 590);
            },
            [&] { hb().click(365 + 35, 497 + 27 + 35); },
            [&] { EXPECT_FALSE(IsWindowVisible(HwndPrevLupa)); }});
}

}  // namespace
}  // namespace app_test
