// The six boxes: their buttons, moving, the six resize modes and their limits, the name storage and
// renaming through the message window, the box buttons' full and empty pictures.

#include <cstring>
#include <string>

#include "app/background_window.h"
#include "AppFixture.h"
#include "controls/zr_objects.h"
#include "puzzle/puzzle.h"
#include "screens/table/box_window.h"
#include "util/resource_file.h"
#include "win32/kernel.h"

namespace app_test {
namespace {

using BoxTest = AppTest;

constexpr int TITULO = 31;  // the title band: the height of picture 227

POINT CentroBoton(int i) { return POINT{787, 188 + 46 * i + 23}; }

TEST(BoxPress, ModeByPlace) {
  struct Caso {
    int x, y;
    ModoArrastreBox modo;
  };
  // A 300 x 300 box with a 31-pixel band.
  const Caso casos[] = {
      {150, 0, BOX_MOVER},           {150, 36, BOX_MOVER},           {0, 37, BOX_IZQUIERDA},
      {5, 280, BOX_IZQUIERDA},       {5, 281, BOX_ABAJO_IZQUIERDA},  {294, 37, BOX_DERECHA},
      {299, 280, BOX_DERECHA},       {299, 281, BOX_ABAJO_DERECHA},  {299, 294, BOX_ABAJO_DERECHA},
      {19, 299, BOX_ABAJO_IZQUIERDA}, {20, 294, BOX_ABAJO},          {280, 299, BOX_ABAJO},
      {281, 294, BOX_ABAJO_DERECHA}, {150, 150, BOX_NADA},           {6, 293, BOX_NADA},
  };
  for (const Caso& c : casos) EXPECT_EQ(ModoPulsacionBox(c.x, c.y, 300, 300, TITULO), c.modo) << c.x << "," << c.y;
}

TEST(BoxPress, SizeLimits) {
  EXPECT_EQ(LimitarTamBox(201, 800), 201);
  EXPECT_EQ(LimitarTamBox(200, 800), 200);
  EXPECT_EQ(LimitarTamBox(-50, 800), 200);
  EXPECT_EQ(LimitarTamBox(799, 800), 799);
  EXPECT_EQ(LimitarTamBox(800, 800), 800);
  EXPECT_EQ(LimitarTamBox(5000, 800), 800);
}

TEST_F(BoxTest, ButtonShowsAndHidesItsBoxWhereItWasLeft) {
  Ejecutar({[&] {
              for (HWND box : HwndBox) EXPECT_FALSE(IsWindowVisible(box));
              EXPECT_EQ(Texto(HwndBox[0]), "Box1 ");
              EXPECT_EQ(Texto(HwndBox[5]), "Box6 ");
              hb().click(CentroBoton(0).x, CentroBoton(0).y);
            },
            [&] {
              EXPECT_TRUE(IsWindowVisible(HwndBox[0]));
              EXPECT_EQ(GetActiveWindow(), HwndBox[0]);
              const RECT r = Rect(HwndBox[0]);
              EXPECT_EQ(r.left, 60);
              EXPECT_EQ(r.top, 78);
              // Moved by its title band.
              hb().press(150, 90);
            },
            [&] { hb().move(250, 190); },
            [&] { hb().move(260, 195); },
            [&] { hb().release(260, 195); },
            [&] {
              const RECT r = Rect(HwndBox[0]);
              EXPECT_EQ(r.left, 170);
              EXPECT_EQ(r.top, 183);
              EXPECT_EQ(r.right - r.left, 300);
              hb().click(CentroBoton(0).x, CentroBoton(0).y);
            },
            [&] {
              EXPECT_FALSE(IsWindowVisible(HwndBox[0]));
              hb().click(CentroBoton(0).x, CentroBoton(0).y);
            },
            [&] {
              EXPECT_TRUE(IsWindowVisible(HwndBox[0]));
              EXPECT_EQ(Rect(HwndBox[0]).left, 170);
              EXPECT_EQ(Rect(HwndBox[0]).top, 183);
              // Its close button hides it again.
              hb().click(170 + 300 - 15, 183 + 15);
            },
            [&] { EXPECT_FALSE(IsWindowVisible(HwndBox[0])); }});
}

TEST_F(BoxTest, TheBottomLeftCornerDragRepaintsTheBoxBeforeItMoves) {
  const POINT esquina{60 + 3, 78 + 297};
  Ejecutar({[&] { hb().click(CentroBoton(0).x, CentroBoton(0).y); },
            [&] { hb().press(esquina.x, esquina.y); },
            [&] {
              hb().clear_trace();
              hb().move(esquina.x - 40, esquina.y + 20);
            },
            [&] {
              std::size_t pintado = SIZE_MAX, movido = SIZE_MAX;
              const auto& traza = hb().trace();
              for (std::size_t i = 0; i < traza.size(); ++i) {
                if (traza[i].hwnd != HwndBox[0]) continue;
                if (traza[i].message == WM_PAINT && pintado == SIZE_MAX) pintado = i;
                if (traza[i].message == WM_SIZE && movido == SIZE_MAX) movido = i;
              }
              ASSERT_NE(movido, SIZE_MAX);
              EXPECT_LT(pintado, movido) << "the box is painted before it moves";
              hb().release(esquina.x - 40, esquina.y + 20);
            }});
}

struct Redimension {
  const char* nombre;
  POINT pulsar;  // in the box's client area (the box is at (60, 78), 300 x 300)
  POINT mover;
  RECT esperado;  // on the screen
};

class BoxResizeTest : public AppTest, public ::testing::WithParamInterface<Redimension> {};

TEST_P(BoxResizeTest, FollowsThePointerWithinTheLimits) {
  const Redimension c = GetParam();
  const POINT inicio{60 + c.pulsar.x, 78 + c.pulsar.y};
  Ejecutar({[&] { hb().click(CentroBoton(0).x, CentroBoton(0).y); },
            [&] { hb().press(inicio.x, inicio.y); },
            [&] { hb().move(inicio.x + c.mover.x / 2, inicio.y + c.mover.y / 2); },
            [&] { hb().move(inicio.x + c.mover.x, inicio.y + c.mover.y); },
            [&] { hb().release(inicio.x + c.mover.x, inicio.y + c.mover.y); },
            [&] {
              const RECT r = Rect(HwndBox[0]);
              EXPECT_EQ(r.left, c.esperado.left);
              EXPECT_EQ(r.top, c.esperado.top);
              EXPECT_EQ(r.right, c.esperado.right);
              EXPECT_EQ(r.bottom, c.esperado.bottom);
              const int w = r.right - r.left;
              const int h = r.bottom - r.top;
              // The piece window fills the frame; the buttons follow the right edge.
              const RECT piezas = RectEnPadre(Hijo(HwndBox[0], "CWNDPUZZLE", 0));
              EXPECT_EQ(piezas.left, 6);
              EXPECT_EQ(piezas.top, TITULO + 6);
              EXPECT_EQ(piezas.right - piezas.left, w - 12);
              EXPECT_EQ(piezas.bottom - piezas.top, h - 12 - TITULO);
              EXPECT_EQ(RectEnPadre(GetDlgItem(HwndBox[0], 10)).left, w - 30);
              EXPECT_EQ(RectEnPadre(GetDlgItem(HwndBox[0], 11)).left, w - 60);
              EXPECT_EQ(GetCapture(), nullptr);
            }});
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BoxResizeTest,
    ::testing::Values(Redimension{"RightNarrowerStopsAt200", {297, 150}, {-150, 0}, {60, 78, 260, 378}},
                      Redimension{"RightWider", {297, 150}, {100, 0}, {60, 78, 460, 378}},
                      Redimension{"LeftWiderKeepsTheRightEdge", {2, 150}, {-50, 0}, {10, 78, 360, 378}},
                      Redimension{"LeftAcrossTheFarEdgeDoesNotFlip", {2, 150}, {400, 0}, {160, 78, 360, 378}},
                      Redimension{"BottomAcrossTheTopStopsAt200", {150, 297}, {0, -400}, {60, 78, 360, 278}},
                      Redimension{"BottomTaller", {150, 297}, {0, 40}, {60, 78, 360, 418}},
                      Redimension{"BottomRightCorner", {297, 290}, {50, 60}, {60, 78, 410, 438}},
                      Redimension{"BottomLeftCorner", {3, 297}, {-40, 20}, {20, 78, 360, 398}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(BoxTest, NameIsStoredUpTo39Characters) {
  Ejecutar({[&] {
    const std::string largo(45, 'n');
    SetWindowText(HwndBox[1], (std::string("0123456789") + largo).c_str());
    const std::string leido = Texto(HwndBox[1]);
    EXPECT_EQ(leido.size(), 39u);
    EXPECT_EQ(leido, (std::string("0123456789") + largo).substr(0, 39));
    char corto[6] = {};
    GetWindowText(HwndBox[1], corto, sizeof corto);
    EXPECT_STREQ(corto, "01234");
    EXPECT_EQ(GetWindowTextLength(HwndBox[1]), 39);
    SetWindowText(HwndBox[1], "");
    EXPECT_EQ(Texto(HwndBox[1]), "");
  }});
}

TEST_F(BoxTest, RenamingThroughTheMessageWindowAndCancelling) {
  // The rename button sits left of the close button in the band of box 1 at (60, 78).
  const POINT renombrar{60 + 300 - 60 + 15, 78 + 15};
  Ejecutar({[&] { hb().click(CentroBoton(1).x, CentroBoton(1).y); },
            [&] { hb().click(CentroBoton(0).x, CentroBoton(0).y); },
            [&] {
              ASSERT_TRUE(IsWindowVisible(HwndBox[1]));
              hb().click(renombrar.x, renombrar.y);
            },
            [&] {
              ASSERT_NE(Ventana("CWNDMENSAJE"), nullptr);
              EXPECT_FALSE(IsWindowEnabled(HwndBox[0]));
              EXPECT_FALSE(IsWindowVisible(HwndBox[1])) << "the other boxes are put away";
              EXPECT_TRUE(IsWindowVisible(HwndBox[0]));
              hb().text("Edges");
              hb().key(VK_RETURN, '\r');
              Esperar(100);
            },
            [&] {
              EXPECT_EQ(Ventana("CWNDMENSAJE"), nullptr);
              EXPECT_EQ(Texto(HwndBox[0]), "Edges");
              EXPECT_TRUE(IsWindowEnabled(HwndBox[0]));
              hb().click(renombrar.x, renombrar.y);
            },
            [&] {
              ASSERT_NE(Ventana("CWNDMENSAJE"), nullptr);
              hb().text("Sky");
              hb().key(VK_ESCAPE, 27);
              Esperar(100);
            },
            [&] {
              EXPECT_EQ(Ventana("CWNDMENSAJE"), nullptr);
              EXPECT_EQ(Texto(HwndBox[0]), "Edges");
              EXPECT_TRUE(IsWindowEnabled(HwndBox[0]));
            }});
}

bool MismaImagen(HIMAGE a, DWORD id) {
  HIMAGE b = LoadResourceImage(id);
  const bool igual = a && b && ImageHeader(a)->biSizeImage == ImageHeader(b)->biSizeImage &&
                     std::memcmp(ImagePixels(a), ImagePixels(b), ImageHeader(a)->biSizeImage) == 0;
  if (b) GlobalFree(b);
  return igual;
}

TEST_F(BoxTest, BoxButtonShowsWhetherItsBoxHoldsPieces) {
  Ejecutar({[&] {
    for (int i = 0; i < NUM_BOXS; ++i) {
      SCOPED_TRACE(i);
      HWND boton = HwndBotonBox[i];
      HWND vista = Hijo(HwndBox[i], "CWNDPUZZLE", 0);
      ASSERT_NE(vista, nullptr);
      EXPECT_EQ(GetDlgCtrlID(vista), 100 + i);
      EXPECT_TRUE(MismaImagen(reinterpret_cast<HIMAGE>(SendMessage(boton, ZR_GETDC, 0, 0)), 200 + i));
      SendMessage(HwndBox[i], WM_ZRMESSAGE, PZ_OCUPADO, reinterpret_cast<LPARAM>(vista));
      EXPECT_TRUE(MismaImagen(reinterpret_cast<HIMAGE>(SendMessage(boton, ZR_GETDC, 0, 0)), 600 + i));
      SendMessage(HwndBox[i], WM_ZRMESSAGE, PZ_ACTUALIZE, reinterpret_cast<LPARAM>(vista));
      EXPECT_TRUE(MismaImagen(reinterpret_cast<HIMAGE>(SendMessage(boton, ZR_GETDC, 0, 0)), 600 + i));
      SendMessage(HwndBox[i], WM_ZRMESSAGE, PZ_VACIO, reinterpret_cast<LPARAM>(vista));
      EXPECT_TRUE(MismaImagen(reinterpret_cast<HIMAGE>(SendMessage(boton, ZR_GETDC, 0, 0)), 200 + i));
    }
  }});
}

}  // namespace
}  // namespace app_test
