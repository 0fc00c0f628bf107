// The picture-size and piece-count selectors: ranges, conversions and the two windows' drags.

#include <vector>

#include "NewGameFixture.h"
#include "controls/zr_objects.h"
#include "puzzle/menu_nuevo.h"
#include "puzzle/puzzle.h"
#include "win32/user.h"

namespace newgame_test {
namespace {

std::vector<LPARAM> s_avisos;

LRESULT CALLBACK PadreProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ZRMESSAGE && wp == PZ_ACTUALIZE) s_avisos.push_back(lp);
  return DefWindowProc(hwnd, msg, wp, lp);
}

class SelectorTest : public NewGameTest {
 protected:
  void SetUp() override {
    NewGameTest::SetUp();
    Crear();
  }
  void Crear() {
    WNDCLASS wc{};
    wc.lpfnWndProc = PadreProc;
    wc.lpszClassName = "SELECTORTESTPARENT";
    RegisterClass(&wc);
    padre = CreateWindowEx(0, "SELECTORTESTPARENT", "", WS_POPUP | WS_VISIBLE, 100, 100, 605, 310, principal, nullptr,
                           nullptr, nullptr);
    tam = ShowImageTam(padre);
    cant = ShowImageCant(padre, nullptr);
    s_avisos.clear();
  }
  void Elegir(const std::string& nombre) {
    CargarImagen(nombre);
    MenuNuevoActualizarImagen();
  }
  void Mostrar(HWND selector) {
    ShowWindow(selector, SW_SHOW);
    hb->run_until_idle();
  }
  void Arrastrar(HWND selector, POINT desde, POINT hasta) {
    const POINT a = EnPantalla(selector, desde.x, desde.y);
    const POINT b = EnPantalla(selector, hasta.x, hasta.y);
    hb->press(a.x, a.y);
    hb->run_until_idle();
    hb->move(b.x, b.y);
    hb->run_until_idle();
    hb->release(b.x, b.y);
    hb->run_until_idle();
  }
  HWND padre = nullptr;
  HWND tam = nullptr;
  HWND cant = nullptr;
};

TEST_F(SelectorTest, LandscapePictureOn800x600FitsByHeight) {
  Elegir("Image/1.bmp");  // 400 x 300: 723 x 300 / 400 = 542.25 > 472
  EXPECT_NEAR(EscalaAjuste, 472.0 / 300.0, 1e-12);
  EXPECT_NEAR(EscalaAjuste, 1.5733, 1e-4);
  EXPECT_DOUBLE_EQ(EscalaMinima, 0.45);
  EXPECT_NEAR(2.0 * EscalaAjuste, 3.1467, 1e-4);
  EXPECT_DOUBLE_EQ(Escala, EscalaAjuste);
  // W = 629.33, H = 472: the largest counts at piece size 45, the smallest at 150.
  EXPECT_EQ(NumColumnas, 13);
  EXPECT_EQ(NumFilas, 10);
  EXPECT_EQ(MinColumnas, 4);
  EXPECT_EQ(MinFilas, 3);
  EXPECT_EQ(MenuNuevoScrollCantidadGetMax(), 16);
  EXPECT_EQ(MenuNuevoScrollCantidadGetValue(), 16);
  EXPECT_EQ(MenuNuevoScrollTamGetValue(), 41);  // (1.5733 - 0.45) * 100 / 2.6967
  // The count picture fits 250 x 160 by its height and is centred across.
  EXPECT_EQ(ImagenCant.Header()->biWidth, 213);
  EXPECT_EQ(ImagenCant.Header()->biHeight, 160);
  EXPECT_EQ(OffsetCant.x, 18);
  EXPECT_EQ(OffsetCant.y, 0);
  EXPECT_EQ(Log(), "");
}

TEST_F(SelectorTest, PortraitPictureFitsByHeightToo) {
  Elegir("Image/2.bmp");  // 300 x 400
  EXPECT_DOUBLE_EQ(EscalaAjuste, 472.0 / 400.0);
  EXPECT_DOUBLE_EQ(EscalaMinima, 135.0 / 300.0);
}

TEST_F(SelectorTest, AtTheMinimumScaleTheSmallerSideTakesThreeOrTwoPieces) {
  Elegir("Image/1.bmp");
  MenuNuevoScrollTamSetValue(0);
  EXPECT_DOUBLE_EQ(Escala, EscalaMinima);
  EXPECT_EQ(NumFilas, 3);  // 135 / 45
  EXPECT_EQ(MinFilas, 2);  // 135 / 150, raised to 2
  EXPECT_EQ(MenuNuevoScrollTamGetValue(), 0);
  MenuNuevoScrollTamSetValue(100);
  EXPECT_DOUBLE_EQ(Escala, 2.0 * EscalaAjuste);
  EXPECT_EQ(MenuNuevoScrollTamGetValue(), 100);
}

TEST_F(SelectorTest, PercentageOutsideTheRangeIsReportedAndKeptInside) {
  Elegir("Image/1.bmp");
  for (int porcentaje : {101, -1}) {
    LimpiarLog();
    MenuNuevoScrollTamSetValue(porcentaje);
    EXPECT_EQ(Log(), "porcentaje invalido\r\n") << porcentaje;
    EXPECT_GE(Escala, EscalaMinima) << porcentaje;
    EXPECT_LE(Escala, 2.0 * EscalaAjuste) << porcentaje;
  }
}

TEST_F(SelectorTest, CountPositionsRunFromTheSmallestToTheLargestCounts) {
  Elegir("Image/1.bmp");
  struct Caso {
    int posicion, filas, columnas;
  };
  // Row step 7 / 16, column step 9 / 16.
  for (const Caso c : {Caso{0, 3, 4}, Caso{1, 3, 4}, Caso{8, 6, 8}, Caso{16, 10, 13}}) {
    MenuNuevoScrollCantidadSetValue(c.posicion);
    EXPECT_EQ(NumFilas, c.filas) << c.posicion;
    EXPECT_EQ(NumColumnas, c.columnas) << c.posicion;
  }
  MenuNuevoScrollCantidadSetValue(0);
  EXPECT_EQ(TamPieza, static_cast<int>((472.0 * 400 / 300 / 4 + 472.0 / 3) / 2));
  EXPECT_EQ(Log(), "");
  MenuNuevoScrollCantidadSetValue(17);
  EXPECT_EQ(Log(),
            "el valor del parametro NewValue no puede ser mayor al valor de la funcion "
            "MenuNuevoScrollCantidadGetMax()\r\n");
  EXPECT_EQ(NumFilas, 10);
  EXPECT_EQ(NumColumnas, 13);
}

TEST_F(SelectorTest, EveryScaleChangeResetsTheCountsToTheLargest) {
  Elegir("Image/1.bmp");
  MenuNuevoScrollCantidadSetValue(0);
  MenuNuevoTamanoNatural();
  EXPECT_DOUBLE_EQ(Escala, 1.0);
  EXPECT_EQ(NumColumnas, 400 / 45);
  EXPECT_EQ(NumFilas, 300 / 45);
  MenuNuevoScrollCantidadSetValue(0);
  MenuNuevoStretchSugerido();
  EXPECT_DOUBLE_EQ(Escala, EscalaAjuste);
  EXPECT_EQ(NumColumnas, 13);
}

TEST_F(SelectorTest, NaturalSizeOfASmallPictureIsTheMinimumScale) {
  EscribirImagen("chica.bmp", 100, 80);
  Elegir("chica.bmp");
  MenuNuevoTamanoNatural();
  EXPECT_DOUBLE_EQ(Escala, 135.0 / 80.0);
}

TEST_F(SelectorTest, TooElongatedPictureStillHasARangeAndSteps) {
  EscribirImagen("largo.bmp", 2000, 100);  // twice the fit scale 0.3615 is below 135 / 100
  Elegir("largo.bmp");
  EXPECT_LT(EscalaMinima, 2.0 * EscalaAjuste);
  EXPECT_GE(MenuNuevoScrollCantidadGetMax(), 1);
  for (int p : {0, 50, 100}) {
    MenuNuevoScrollTamSetValue(p);
    EXPECT_EQ(MenuNuevoScrollTamGetValue(), p) << p;
    EXPECT_GE(MenuNuevoScrollCantidadGetMax(), 1) << p;
  }
}

TEST_F(SelectorTest, WithoutAPictureTheQueriesAnswerOneAndTheSettersDoNothing) {
  NumFilas = 4;
  NumColumnas = 5;
  Escala = 1.25;
  MenuNuevoActualizarImagen();
  MenuNuevoScrollTamSetValue(50);
  MenuNuevoScrollCantidadSetValue(0);
  MenuNuevoTamanoNatural();
  EXPECT_EQ(MenuNuevoScrollTamGetValue(), 1);
  EXPECT_EQ(MenuNuevoScrollCantidadGetMax(), 1);
  EXPECT_EQ(NumFilas, 4);
  EXPECT_EQ(NumColumnas, 5);
  EXPECT_DOUBLE_EQ(Escala, 1.25);
}

TEST_F(SelectorTest, PreparingWithAPuzzleCutReportsIt) {
  Elegir("Image/1.bmp");
  ASSERT_TRUE(NuevoPuzzle(2, 2, 5000));
  const int filas = NumFilas, columnas = NumColumnas;
  const double escala = Escala;
  LimpiarLog();
  MenuNuevoActualizarImagen();
  EXPECT_EQ(Log(), "no se puede llamar a esta funcion con una imagen picada\r\n");
  // Refused after the report: the game in play keeps its cut.
  EXPECT_EQ(NumFilas, filas);
  EXPECT_EQ(NumColumnas, columnas);
  EXPECT_DOUBLE_EQ(Escala, escala);
}

TEST_F(SelectorTest, SizeSelectorDragScalesAlongTheDiagonalAndNotifies) {
  Elegir("Image/1.bmp");
  Mostrar(tam);
  const double antes = Escala;
  Arrastrar(tam, POINT{20, 20}, POINT{50, 40});
  // (30 x 245 + 20 x 160) / (sqrt(245^2 + 160^2) x 200) = 10550 / 58523.50 = 0.180269.
  EXPECT_NEAR(Escala - antes, 0.180269, 1e-6);
  ASSERT_FALSE(s_avisos.empty());
  EXPECT_EQ(s_avisos.back(), reinterpret_cast<LPARAM>(tam));
  EXPECT_EQ(GetCapture(), nullptr);
  // Far beyond the range the scale stops at its ends.
  Arrastrar(tam, POINT{0, 0}, POINT{2000, 2000});
  EXPECT_DOUBLE_EQ(Escala, 2.0 * EscalaAjuste);
  MenuNuevoScrollTamSetValue(10);
  const POINT esquina = EnPantalla(tam, 0, 0);
  Arrastrar(tam, POINT{200, 150}, POINT{-esquina.x, -esquina.y});  // the screen's top-left
  EXPECT_DOUBLE_EQ(Escala, EscalaMinima);
}

TEST_F(SelectorTest, CountSelectorDragOnThePictureChangesTheCounts) {
  Elegir("Image/1.bmp");
  Mostrar(cant);
  Arrastrar(cant, POINT{100, 80}, POINT{160, 140});
  // (60 x 160 + 60 x 213) x 0.5 / 266.4 + 45 = 87.
  EXPECT_EQ(TamPieza, 87);
  EXPECT_EQ(NumColumnas, static_cast<int>(400 * Escala / 87));
  EXPECT_EQ(NumFilas, static_cast<int>(300 * Escala / 87));
  ASSERT_EQ(s_avisos.size(), 1u);
  EXPECT_EQ(s_avisos[0], reinterpret_cast<LPARAM>(cant));
}

TEST_F(SelectorTest, DraggingShowsTheDragCursorUntilTheRelease) {
  Elegir("Image/1.bmp");
  Mostrar(cant);
  ASSERT_NE(CursorTamano, nullptr);
  ASSERT_NE(CursorTamanoArrastre, nullptr);
  EXPECT_EQ(GetClassLongPtr(cant, GCLP_HCURSOR), reinterpret_cast<ULONG_PTR>(CursorTamano));
  const POINT a = EnPantalla(cant, 100, 80);
  hb->press(a.x, a.y);
  hb->run_until_idle();
  EXPECT_EQ(GetClassLongPtr(cant, GCLP_HCURSOR), reinterpret_cast<ULONG_PTR>(CursorTamanoArrastre));
  EXPECT_EQ(GetCursor(), CursorTamanoArrastre);
  EXPECT_EQ(GetCapture(), cant);
  hb->release(a.x, a.y);
  hb->run_until_idle();
  EXPECT_EQ(GetClassLongPtr(cant, GCLP_HCURSOR), reinterpret_cast<ULONG_PTR>(CursorTamano));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SelectorTest, CountSelectorDrawsTheGridInvertedOverThePicture) {
  Elegir("Image/1.bmp");
  MenuNuevoScrollCantidadSetValue(0);  // 3 rows, 4 columns
  Mostrar(cant);
  // The picture's blue 0x40 becomes 0xBF on the lines: the first column line at x = 213 / 4 + 18,
  // the first row line at y = 160 / 3.
  auto azul = [&](int x, int y) {
    const POINT p = EnPantalla(cant, x, y);
    return hb->pixel(p.x, p.y) & 0xFF;
  };
  EXPECT_EQ(azul(71, 100), 0xBFu);
  EXPECT_EQ(azul(72, 100), 0x40u);
  EXPECT_EQ(azul(100, 53), 0xBFu);
  EXPECT_EQ(azul(100, 54), 0x40u);
}

TEST_F(SelectorTest, CountSelectorDragStartingInTheMarginDoesNothing) {
  Elegir("Image/1.bmp");
  Mostrar(cant);
  Arrastrar(cant, POINT{5, 80}, POINT{120, 150});  // the picture starts at x 18
  EXPECT_EQ(NumFilas, 10);
  EXPECT_EQ(NumColumnas, 13);
  EXPECT_TRUE(s_avisos.empty());
}

TEST_F(SelectorTest, SizeSelectorShowsThePictureOverTheTexture) {
  Elegir("Image/1.bmp");
  Mostrar(tam);
  RECT r;
  GetWindowRect(tam, &r);
  // At the fit scale the picture is as high as the window: its middle row is picture row 150.
  const std::uint32_t medio = hb->pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_EQ(medio & 0xFF, 0x40u);
  EXPECT_EQ(hb->pixel(r.left, r.top), ColorIndice(6000 & 255));
}

struct Pantalla {
  int ancho, alto;
  RECT esperado;  // in the parent's client area
};

class SelectorGeometryTest : public SelectorTest, public ::testing::WithParamInterface<Pantalla> {
 protected:
  void SetUp() override {
    Preparar(GetParam().ancho, GetParam().alto);
    Crear();
  }
};

TEST_P(SelectorGeometryTest, SizeSelectorIsTheTableCentredIn250x160) {
  RECT r;
  GetWindowRect(tam, &r);
  POINT p{r.left, r.top};
  ScreenToClient(padre, &p);
  const RECT& e = GetParam().esperado;
  EXPECT_EQ(p.x, e.left);
  EXPECT_EQ(p.y, e.top);
  EXPECT_EQ(r.right - r.left, e.right);
  EXPECT_EQ(r.bottom - r.top, e.bottom);
  EXPECT_FALSE(IsWindowVisible(tam));
  GetWindowRect(cant, &r);
  EXPECT_EQ(r.right - r.left, 250);
  EXPECT_EQ(r.bottom - r.top, 160);
}

INSTANTIATE_TEST_SUITE_P(Screens, SelectorGeometryTest,
                         ::testing::Values(Pantalla{800, 600, {117, 61, 245, 160}},
                                           Pantalla{1024, 768, {122, 61, 236, 160}}));

}  // namespace
}  // namespace newgame_test
