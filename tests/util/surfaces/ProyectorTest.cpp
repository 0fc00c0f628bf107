#include <gtest/gtest.h>

#include "SurfaceFixture.h"
#include "backend/headless/HeadlessBackend.h"
#include "util/geometry.h"
#include "util/proyector.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace surfaces_test {
namespace {

// A 4 x 2 strip of 160 x 80 pixels. With masks (frames 40 x 20): the left half of each frame is
// transparent (mask white, figure black), the right half is figure 10 + k. Without masks (frames
// 40 x 40): every pixel of frame k is 1 + k.
constexpr int ANCHO = 160;
constexpr int ALTO = 80;
constexpr std::uint32_t BLANCO = 0xFF;

std::uint32_t TiraCompleta(int x, int y) {
  const int banda = y / 20;
  const int k = (banda / 2) * 4 + x / 40;
  const bool izquierda = x % 40 < 20;
  if (banda % 2 == 1) return izquierda ? BLANCO : 0;
  return izquierda ? 0 : static_cast<std::uint32_t>(10 + k);
}

std::uint32_t TiraSimple(int x, int y) { return static_cast<std::uint32_t>(1 + (y / 40) * 4 + x / 40); }

// Background pixels that tell where they were.
std::uint32_t Fondo(int x, int y) { return static_cast<std::uint32_t>(100 + (x + 3 * y) % 50); }

class ProyectorTest : public SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    completa = MakeImage(ANCHO, ALTO, 8, 256, TiraCompleta);
    simple = MakeImage(ANCHO, ALTO, 8, 256, TiraSimple);
    destino = MakeImage(200, 100, 8, 256, Fondo);
  }
  void TearDown() override {
    GlobalFree(destino);
    GlobalFree(simple);
    GlobalFree(completa);
    SurfaceTest::TearDown();
  }
  // A projector onto `destino` with the 4 x 2 strip.
  void Preparar(Proyector& p, bool mascara) {
    p.HdcDestino(destino);
    p.DeclararTiraExterna(mascara ? completa : simple, mascara);
    p.CambiarNumCol(4);
    p.CambiarNumFil(2);
  }
  int CambiosFuera(POINT pos, POINT tam) const {
    int cambios = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        const bool dentro = x >= pos.x && x < pos.x + tam.x && y >= pos.y && y < pos.y + tam.y;
        if (!dentro) cambios += ImagePixel(destino, x, y) != Fondo(x, y);
      }
    }
    return cambios;
  }

  HIMAGE completa = nullptr;
  HIMAGE simple = nullptr;
  HIMAGE destino = nullptr;
};

struct Tamano {
  bool mascara;
  int columnas, filas;
  POINT esperado;
};

TEST_F(ProyectorTest, FrameSizeFollowsTheStripItsRowsColumnsAndMasks) {
  const Tamano casos[] = {{true, 4, 2, {40, 20}}, {false, 4, 2, {40, 40}}, {true, 1, 1, {160, 40}},
                          {false, 3, 1, {53, 80}}, {true, 4, 3, {40, 13}}};
  for (const Tamano& c : casos) {
    SCOPED_TRACE(testing::Message() << c.mascara << " " << c.columnas << "x" << c.filas);
    Proyector antes;  // counts set before the strip
    antes.CambiarNumCol(c.columnas);
    antes.CambiarNumFil(c.filas);
    antes.DeclararTiraExterna(c.mascara ? completa : simple, c.mascara);
    Proyector despues;  // and after it
    despues.DeclararTiraExterna(c.mascara ? completa : simple, c.mascara);
    despues.CambiarNumCol(c.columnas);
    despues.CambiarNumFil(c.filas);
    EXPECT_EQ(antes.TamCuadro(), c.esperado);
    EXPECT_EQ(despues.TamCuadro(), c.esperado);
    EXPECT_EQ(despues.BuscarNumCol(), c.columnas);
    EXPECT_EQ(despues.BuscarNumFil(), c.filas);
  }
  EXPECT_EQ(Log(), "");
}

TEST_F(ProyectorTest, InvalidCountsAreReportedAndKeepThePreviousOnes) {
  Proyector p;
  Preparar(p, true);
  p.CambiarNumCol(0);
  p.CambiarNumFil(-1);
  EXPECT_EQ(Log(),
            "Proyector:CambiarNumCol: numero de columnas invalido\r\n"
            "Proyector:CambiarNumFil: numero de filas invalido\r\n");
  EXPECT_EQ(p.BuscarNumCol(), 4);
  EXPECT_EQ(p.BuscarNumFil(), 2);
  EXPECT_EQ(p.TamCuadro(), Vec(40, 20));
}

TEST_F(ProyectorTest, FramesAreTakenRowByRowWithOrWithoutMaskBands) {
  for (bool mascara : {false, true}) {
    SCOPED_TRACE(mascara ? "masked" : "unmasked");
    Proyector p;
    Preparar(p, mascara);
    p.TransparenciaParcial(5, Vec(30, 20), false, false, false, SRCCOPY);
    const POINT tam = p.TamCuadro();
    for (int y = 0; y < tam.y; ++y) {
      for (int x = 0; x < tam.x; ++x) {
        // Frame 5 lies at (40, 40) in both layouts.
        const std::uint32_t esperado = mascara ? TiraCompleta(40 + x, 40 + y) : TiraSimple(40 + x, 40 + y);
        ASSERT_EQ(ImagePixel(destino, 30 + x, 20 + y), esperado) << x << "," << y;
      }
    }
    EXPECT_EQ(CambiosFuera(Vec(30, 20), tam), 0);
    GlobalFree(destino);
    destino = MakeImage(200, 100, 8, 256, Fondo);
  }
  EXPECT_EQ(Log(), "");
}

TEST_F(ProyectorTest, TransparenciaShowsTheFigureAndTheDestinationThroughTheMask) {
  Proyector p;
  Preparar(p, true);
  p.Transparencia(6, Vec(10, 30), false, false, false);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const std::uint32_t esperado = x < 20 ? Fondo(10 + x, 30 + y) : 16u;
      ASSERT_EQ(ImagePixel(destino, 10 + x, 30 + y), esperado) << x << "," << y;
    }
  }
  EXPECT_EQ(CambiosFuera(Vec(10, 30), Vec(40, 20)), 0);
  EXPECT_EQ(Log(), "");
}

TEST_F(ProyectorTest, FramesOutsideTheStripAreReportedAndNotDrawn) {
  for (int cuadro : {-1, 8, 1000}) {
    SCOPED_TRACE(cuadro);
    ClearLog();
    Proyector p;
    Preparar(p, true);
    p.Transparencia(cuadro, Vec(0, 0), false, false, true);
    p.TransparenciaParcial(cuadro, Vec(0, 0), false, false, true, SRCCOPY);
    EXPECT_EQ(Log(),
              "Proyector::Transparencia:el numero de cuadro enviado es invalido\r\n"
              "Proyector::TransparenciaParcial: el numero de cuadro enviado es invalido\r\n");
    EXPECT_EQ(CambiosFuera(Vec(0, 0), Vec(0, 0)), 0);
    p.Borrar(false, false);  // nothing was saved either
    EXPECT_EQ(CambiosFuera(Vec(0, 0), Vec(0, 0)), 0);
  }
}

TEST_F(ProyectorTest, TransparenciaRefusesAStripWithoutMasks) {
  Proyector p;
  Preparar(p, false);
  p.Transparencia(7, Vec(0, 0), false, false, false);
  EXPECT_EQ(Log(), "Proyector:Transparencia: esta funci\xF3n no puede ser llamada con una tira incompleta\r\n");
  EXPECT_EQ(CambiosFuera(Vec(0, 0), Vec(0, 0)), 0);
}

TEST_F(ProyectorTest, NothingIsDrawnWithoutADestinationOrAStrip) {
  Proyector sin_destino;
  sin_destino.DeclararTiraExterna(completa, true);
  sin_destino.Transparencia(0, Vec(0, 0), false, false, false);
  sin_destino.TransparenciaParcial(0, Vec(0, 0), false, false, false, SRCCOPY);
  EXPECT_EQ(Log(),
            "Proyector:Transparencia: El Hdc destino es invalido o no ha sido declarado\r\n"
            "Proyector:Transparencia: El Hdc destino es invalido o no ha sido declarado\r\n");

  ClearLog();
  Proyector sin_tira;
  sin_tira.HdcDestino(destino);
  sin_tira.TransparenciaParcial(0, Vec(0, 0), false, false, true, SRCCOPY);
  sin_tira.Borrar(false, false);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(CambiosFuera(Vec(0, 0), Vec(0, 0)), 0);
}

TEST_F(ProyectorTest, NullDeclarationsAreReported) {
  Proyector p;
  p.HwndDestino(nullptr);
  p.HdcDestino(HDC{});
  p.HdcDestino(HIMAGE{});
  EXPECT_TRUE(p.DeclararTiraExterna(nullptr, true));
  EXPECT_EQ(Log(),
            "Proyector::Destino: Se declar\xF3 un Hwnd nulo\r\n"
            "Proyector:Destino: Se declar\xF3 un Hdc nulo\r\n"
            "Proyector:Destino: Se declar\xF3 un Hdc nulo\r\n"
            "Proyector::DeclararTiraExterna: HdcExterno NULO\r\n");
}

TEST_F(ProyectorTest, BorrarRestoresTheSavedBackgroundAndInvalidatesExactlyIt) {
  HWND hwnd = MakeWindow(0, 0, 200, 100);
  plat::HeadlessBackend& hb = *plat::HeadlessBackend::current();
  Proyector p;
  p.HwndDestino(hwnd);
  Preparar(p, true);
  p.Transparencia(0, Vec(10, 10), false, false, true);
  ASSERT_NE(ImagePixel(destino, 30, 10), Fondo(30, 10));
  ASSERT_TRUE(hb.update_region(hwnd).is_empty());

  p.Borrar(true, false);
  EXPECT_EQ(CambiosFuera(Vec(0, 0), Vec(0, 0)), 0);
  EXPECT_EQ(hb.update_region(hwnd), plat::Region(plat::Rect::from_size(10, 10, 40, 20)));
  EXPECT_FALSE(hb.erase_pending(hwnd));

  hb.run_until_idle();
  ImagePixels(destino)[(99 - 15) * 200 + 20] ^= 1;  // (20, 15), inside the saved rectangle
  p.Borrar(true, true);  // nothing saved any more: no copy, no invalidation
  EXPECT_NE(ImagePixel(destino, 20, 15), Fondo(20, 15));
  EXPECT_TRUE(hb.update_region(hwnd).is_empty());
  EXPECT_EQ(Log(), "");
  DestroyWindow(hwnd);
}

TEST_F(ProyectorTest, DrawingInvalidatesTheFrameWithTheEraseFlagAsked) {
  HWND hwnd = MakeWindow(0, 0, 200, 100);
  plat::HeadlessBackend& hb = *plat::HeadlessBackend::current();
  Proyector p;
  p.HwndDestino(hwnd);
  Preparar(p, false);
  p.TransparenciaParcial(1, Vec(-10, 70), true, true, false, SRCCOPY);
  EXPECT_EQ(hb.update_region(hwnd), plat::Region(plat::Rect::from_size(0, 70, 30, 30)));
  EXPECT_TRUE(hb.erase_pending(hwnd));
  EXPECT_EQ(ImagePixel(destino, 0, 70), TiraSimple(50, 0));
  EXPECT_EQ(Log(), "");
  DestroyWindow(hwnd);
}

TEST_F(ProyectorTest, SaveUnderAfterIgnorarFondoRestoresNothing) {
  Proyector p;
  Preparar(p, true);
  p.TransparenciaParcial(2, Vec(50, 50), false, false, true, SRCCOPY);
  p.IgnorarFondo();
  p.Borrar(false, false);
  EXPECT_NE(ImagePixel(destino, 75, 50), Fondo(75, 50));
}

TEST_F(ProyectorTest, SavingAtAnEdgeRestoresOnlyWhatLayInside) {
  Proyector p;
  Preparar(p, true);
  p.Transparencia(3, Vec(-15, 90), false, false, true);
  p.Borrar(false, false);
  EXPECT_EQ(CambiosFuera(Vec(0, 0), Vec(0, 0)), 0);
  EXPECT_EQ(Log(), "");
}

TEST_F(ProyectorTest, BorrarRightAfterConstructionOnlyChecksTheDestination) {
  Proyector p;
  p.Borrar(true, true);
  EXPECT_EQ(Log(), "Proyector::Borrar:Hdc Destino no declarado\r\n");
  ClearLog();
  p.HdcDestino(destino);
  p.Borrar(true, true);
  EXPECT_EQ(Log(), "");
}

TEST_F(ProyectorTest, InvalidatingWithoutAWindowIsReported) {
  Proyector p;
  Preparar(p, true);
  p.Transparencia(0, Vec(0, 0), true, false, true);
  p.Borrar(true, false);
  EXPECT_EQ(Log(),
            "Proyector::Transparencia: El Hwnd destino es invalido o no ha sido declarado\r\n"
            "Proyector::Borrar: Hwnd Destino no declarado\r\n");
  EXPECT_EQ(CambiosFuera(Vec(0, 0), Vec(0, 0)), 0);
}

TEST_F(ProyectorTest, ADcDestinationGetsTheFrameOpaqueAndItsBackgroundBack) {
  Canvas lienzo(100, 60, 0x0000FF);
  Proyector p;
  p.HdcDestino(lienzo.dc());
  p.DeclararTiraExterna(completa, true);
  p.CambiarNumCol(4);
  p.CambiarNumFil(2);
  p.Transparencia(1, Vec(5, 5), false, false, true);
  // The DIB drawing service only copies: the mask pass is overdrawn by the frame itself.
  EXPECT_EQ(Log(),
            "otro rop distinto a este no es soportado en el modo no gdi\r\n"
            "otro rop distinto a este no es soportado en el modo no gdi\r\n");
  EXPECT_EQ(lienzo.at(5, 5), PaletteColor(0));
  EXPECT_EQ(lienzo.at(44, 24), PaletteColor(11));
  EXPECT_EQ(lienzo.at(45, 25), 0x0000FFu);
  p.Borrar(false, false);
  EXPECT_EQ(lienzo.at(5, 5), 0x0000FFu);
  EXPECT_EQ(lienzo.at(44, 24), 0x0000FFu);
}

TEST_F(ProyectorTest, ADestinationOfTheOtherKindGetsABackgroundOfItsOwnKind) {
  Canvas lienzo(100, 60, 0x0000FF);
  Proyector p;
  Preparar(p, true);
  p.TransparenciaParcial(0, Vec(0, 0), false, false, true, SRCCOPY);
  p.HdcDestino(lienzo.dc());
  p.Borrar(false, false);  // the image's background is not painted onto the DC
  EXPECT_EQ(lienzo.at(0, 0), 0x0000FFu);
  p.TransparenciaParcial(0, Vec(0, 0), false, false, true, SRCCOPY);
  p.Borrar(false, false);
  EXPECT_EQ(lienzo.at(30, 10), 0x0000FFu);

  GlobalFree(destino);
  destino = MakeImage(200, 100, 8, 256, Fondo);
  p.HdcDestino(destino);
  p.Transparencia(2, Vec(20, 20), false, false, true);
  p.Borrar(false, false);
  EXPECT_EQ(CambiosFuera(Vec(0, 0), Vec(0, 0)), 0);
  EXPECT_EQ(Log(), "");
}

TEST_F(ProyectorTest, ATrueColourImageDestinationIsNotSavedUnder) {
  HIMAGE tira = MakeImage(40, 40, 24, 0, 0x010203);
  HIMAGE color = MakeImage(50, 50, 24, 0, 0x0A0B0C);
  Proyector p;
  p.HdcDestino(color);
  p.DeclararTiraExterna(tira, true);
  p.TransparenciaParcial(0, Vec(5, 5), false, false, true, SRCCOPY);
  EXPECT_EQ(ImagePixel(color, 5, 5), 0x010203u);
  p.Borrar(false, false);
  EXPECT_EQ(ImagePixel(color, 5, 5), 0x010203u);  // the saved copy could not take its pixels
  EXPECT_EQ(ImagePixel(color, 4, 4), 0x0A0B0Cu);
  EXPECT_NE(Log().find("los bitmaps deben ser indexados\r\n"), std::string::npos);
  GlobalFree(color);
  GlobalFree(tira);
}

TEST_F(ProyectorTest, CargarTiraTakesItsStripFromTheArchive) {
  OpenArchive({{420, completa}});
  Proyector p;
  p.HdcDestino(destino);
  p.CambiarNumCol(4);
  p.CambiarNumFil(2);
  ASSERT_TRUE(p.CargarTira(420, true));
  EXPECT_EQ(p.TamCuadro(), Vec(40, 20));
  EXPECT_FALSE(p.CargarTira(421, false));
  EXPECT_EQ(Log(), "este bitmap no esta registrado en el .rf\r\n");
  EXPECT_EQ(p.TamCuadro(), Vec(40, 20));  // still the strip it had, with its masks
  p.Transparencia(6, Vec(0, 0), false, false, false);
  EXPECT_EQ(ImagePixel(destino, 20, 0), 16u);
  EXPECT_EQ(ImagePixel(destino, 0, 0), Fondo(0, 0));
}

}  // namespace
}  // namespace surfaces_test
