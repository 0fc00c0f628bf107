#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "SurfaceFixture.h"
#include "backend/headless/HeadlessBackend.h"
#include "util/image_ops.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace surfaces_test {
namespace {

using ImageOpsTest = SurfaceTest;

constexpr std::uint32_t FONDO = 200;
// Source pixel values 1 ... 100 on a 10 x 10 image: every copied pixel tells where it came from.
std::uint32_t Patron(int x, int y) { return static_cast<std::uint32_t>(1 + x + 10 * y); }

struct Clip {
  const char* name;
  int x, y, w, h, sx, sy;
};

// The aligned clipping rule: destination pixel (dx, dy) takes source (sx + dx - x, sy + dy - y)
// whenever both lie inside their images.
std::uint32_t Esperado(const Clip& c, int dx, int dy) {
  const int sx = c.sx + dx - c.x;
  const int sy = c.sy + dy - c.y;
  const bool en_rect = dx >= c.x && dx < c.x + c.w && dy >= c.y && dy < c.y + c.h;
  const bool en_fuente = sx >= 0 && sx < 10 && sy >= 0 && sy < 10;
  return en_rect && en_fuente ? Patron(sx, sy) : FONDO;
}

TEST_F(ImageOpsTest, CopyBetweenImagesClipsWithSourceAndDestinationAligned) {
  const Clip casos[] = {
      {"inside", 20, 30, 10, 10, 0, 0},
      {"negative destination origin", -5, -5, 10, 10, 0, 0},
      {"negative source x", 0, 0, 10, 10, -3, 0},
      {"negative source y at an offset", 40, 40, 6, 6, 2, -4},
      {"past the destination's far edges", 95, 97, 10, 10, 0, 0},
      {"past the source's far edges", 20, 20, 10, 10, 5, 7},
      {"larger than both", -50, -50, 300, 300, 0, 0},
      {"destination only touched at its edge", 100, 0, 5, 5, 0, 0},
      {"outside the destination", -20, 0, 10, 10, 0, 0},
      {"outside the source", 0, 0, 10, 10, 10, 0},
      {"zero width", 0, 0, 0, 10, 0, 0},
  };
  HIMAGE fuente = MakeImage(10, 10, 8, 256, Patron);
  for (const Clip& c : casos) {
    SCOPED_TRACE(c.name);
    HIMAGE destino = MakeImage(100, 100, 8, 256, FONDO);
    BitBlt(destino, c.x, c.y, c.w, c.h, fuente, c.sx, c.sy, SRCCOPY);
    int diferencias = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) diferencias += ImagePixel(destino, x, y) != Esperado(c, x, y);
    EXPECT_EQ(diferencias, 0);
    GlobalFree(destino);
  }
  EXPECT_EQ(Log(), "");
  GlobalFree(fuente);
}

// Random rectangles, origins and operations against the rule: every destination pixel whose
// aligned source pixel lies in the source is combined with it, and nothing else changes.
TEST_F(ImageOpsTest, RandomTransfersMatchThePixelByPixelRule) {
  std::mt19937 azar(20261218);
  const DWORD rops[] = {SRCCOPY, SRCAND, SRCINVERT};
  for (int caso = 0; caso < 300; ++caso) {
    const int bits = caso % 2 ? 24 : 8;
    const int colores = bits == 8 ? 256 : 0;
    auto valor = [&](int x, int y, int semilla) {
      return (static_cast<std::uint32_t>(x * 7 + y * 13 + semilla) * 0x9E3779B1u) >> (bits == 8 ? 24 : 8);
    };
    HIMAGE fuente = MakeImage(13, 11, bits, colores, [&](int x, int y) { return valor(x, y, 1); });
    HIMAGE destino = MakeImage(23, 17, bits, colores, [&](int x, int y) { return valor(x, y, 2); });
    std::uniform_int_distribution<int> pos(-15, 30);
    std::uniform_int_distribution<int> tam(0, 20);
    const Clip c{"", pos(azar), pos(azar), tam(azar), tam(azar), pos(azar) / 2, pos(azar) / 2};
    const DWORD rop = rops[caso % 3];
    BitBlt(destino, c.x, c.y, c.w, c.h, fuente, c.sx, c.sy, rop);
    for (int y = 0; y < 17; ++y) {
      for (int x = 0; x < 23; ++x) {
        const int sx = c.sx + x - c.x;
        const int sy = c.sy + y - c.y;
        const bool toca = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h && sx >= 0 && sx < 13 && sy >= 0 &&
                          sy < 11;
        const std::uint32_t d = valor(x, y, 2);
        std::uint32_t esperado = d;
        if (toca) {
          const std::uint32_t f = valor(sx, sy, 1);
          esperado = rop == SRCCOPY ? f : rop == SRCAND ? (d & f) : (d ^ f);
        }
        ASSERT_EQ(ImagePixel(destino, x, y), esperado)
            << "case " << caso << " at " << x << "," << y << ": rect " << c.x << "," << c.y << " " << c.w << "x" << c.h
            << " from " << c.sx << "," << c.sy;
      }
    }
    GlobalFree(destino);
    GlobalFree(fuente);
  }
  EXPECT_EQ(Log(), "");
}

TEST_F(ImageOpsTest, NegativeOriginCopiesTheSourcesLowerRightCorner) {
  HIMAGE fuente = MakeImage(10, 10, 8, 256, Patron);
  HIMAGE destino = MakeImage(100, 100, 8, 256, FONDO);
  BitBlt(destino, -5, -5, 10, 10, fuente, 0, 0, SRCCOPY);
  EXPECT_EQ(ImagePixel(destino, 0, 0), Patron(5, 5));
  EXPECT_EQ(ImagePixel(destino, 4, 4), Patron(9, 9));
  EXPECT_EQ(ImagePixel(destino, 5, 4), FONDO);
  EXPECT_EQ(ImagePixel(destino, 4, 5), FONDO);
  GlobalFree(destino);
  GlobalFree(fuente);
}

struct Rop {
  DWORD rop;
  BYTE esperado;  // destination 0b1100'1010 combined with source 0b1010'0110
};

TEST_F(ImageOpsTest, OperationsCombineEveryByteOf8And24BitPixels) {
  const Rop casos[] = {
      {SRCCOPY, 0xA6}, {SRCAND, 0xCA & 0xA6}, {SRCINVERT, 0xCA ^ 0xA6}, {SRCPAINT, 0xCA}, {BLACKNESS, 0xCA}};
  for (int bits : {8, 24}) {
    const std::uint32_t d = bits == 8 ? 0xCA : 0xCACACA;
    const std::uint32_t s = bits == 8 ? 0xA6 : 0xA6A6A6;
    const int colores = bits == 8 ? 256 : 0;
    HIMAGE fuente = MakeImage(4, 3, bits, colores, s);
    for (const Rop& c : casos) {
      SCOPED_TRACE(testing::Message() << bits << " bits, rop " << std::hex << c.rop);
      HIMAGE destino = MakeImage(5, 3, bits, colores, d);
      BitBlt(destino, 1, 0, 4, 3, fuente, 0, 0, c.rop);
      const std::uint32_t e = bits == 8 ? c.esperado : c.esperado * 0x010101u;
      EXPECT_EQ(ImagePixel(destino, 0, 1), d);
      EXPECT_EQ(ImagePixel(destino, 1, 0), e);
      EXPECT_EQ(ImagePixel(destino, 4, 2), e);
      GlobalFree(destino);
    }
    GlobalFree(fuente);
  }
}

TEST_F(ImageOpsTest, MaskAndThenSpriteShowTheFigureOverTheBackground) {
  // Mask white (all bits) where the background shows, black under the figure; the sprite is black
  // where it is transparent.
  HIMAGE mascara = MakeImage(4, 1, 8, 256, [](int x, int) { return x < 2 ? 0xFFu : 0u; });
  HIMAGE figura = MakeImage(4, 1, 8, 256, [](int x, int) { return x < 2 ? 0u : 7u; });
  HIMAGE destino = MakeImage(4, 1, 8, 256, 0x35);
  BitBlt(destino, 0, 0, 4, 1, mascara, 0, 0, SRCAND);
  BitBlt(destino, 0, 0, 4, 1, figura, 0, 0, SRCINVERT);
  EXPECT_EQ(ImagePixel(destino, 0, 0), 0x35u);
  EXPECT_EQ(ImagePixel(destino, 1, 0), 0x35u);
  EXPECT_EQ(ImagePixel(destino, 2, 0), 7u);
  EXPECT_EQ(ImagePixel(destino, 3, 0), 7u);
  GlobalFree(destino);
  GlobalFree(figura);
  GlobalFree(mascara);
}

struct Rechazo {
  const char* name;
  int bits_destino, colores_destino, bits_fuente, colores_fuente;
  const char* mensaje;
};

TEST_F(ImageOpsTest, MismatchedImagesAreReportedAndLeftAlone) {
  const Rechazo casos[] = {
      {"bit counts", 8, 256, 24, 256,
       "para llamar esta funcion es necesario que los HIMAGE refieran a dos bitmaps con el mismo conteo de bits "
       "por pixel\r\n"},
      {"4-bit blocks are not combined", 4, 16, 4, 16, ""},
  };
  for (const Rechazo& c : casos) {
    SCOPED_TRACE(c.name);
    ClearLog();
    HIMAGE destino = MakeImage(8, 2, c.bits_destino, c.colores_destino, 0x11);
    HIMAGE fuente = MakeImage(8, 2, c.bits_fuente, c.colores_fuente, 0x22);
    const BYTE antes = ImagePixels(destino)[0];
    BitBlt(destino, 0, 0, 8, 2, fuente, 0, 0, SRCCOPY);
    EXPECT_EQ(Log(), c.mensaje);
    EXPECT_EQ(ImagePixels(destino)[0], antes);
    GlobalFree(fuente);
    GlobalFree(destino);
  }
}

TEST_F(ImageOpsTest, DifferingColourCountsAreReportedAndTheIndicesStillCopied) {
  HIMAGE destino = MakeImage(8, 2, 8, 256, 0x11);
  HIMAGE fuente = MakeImage(8, 2, 8, 16, 0x05);
  ClearLog();
  BitBlt(destino, 0, 0, 8, 2, fuente, 0, 0, SRCCOPY);
  EXPECT_EQ(Log(), "para llamar esta funcion es necesario que los HIMAGE refieran a dos bitmaps con la misma paleta\r\n");
  EXPECT_EQ(ImagePixel(destino, 0, 0), 0x05u);
  EXPECT_EQ(ImagePixel(destino, 7, 1), 0x05u);
  GlobalFree(fuente);
  GlobalFree(destino);
}

// Archive records may store their rows top-down; coordinates stay top-left based.
TEST_F(ImageOpsTest, TopDownBlocksAreCombinedTheRightWayUp) {
  HIMAGE arriba = MakeImage(4, 3, 8, 256, [](int x, int y) { return static_cast<std::uint32_t>(10 * y + x); });
  BITMAPINFOHEADER& h = *ImageHeader(arriba);
  BYTE* filas = ImagePixels(arriba);
  std::swap_ranges(filas, filas + 4, filas + 8);  // rows 0 and 2 of a 3-row picture trade places
  h.biHeight = -3;
  HIMAGE destino = MakeImage(4, 3, 8, 256, FONDO);
  BitBlt(destino, 0, 0, 4, 3, arriba, 0, 1, SRCCOPY);
  EXPECT_EQ(ImagePixel(destino, 3, 0), 13u);
  EXPECT_EQ(ImagePixel(destino, 0, 1), 20u);
  EXPECT_EQ(ImagePixel(destino, 0, 2), FONDO);
  BitBlt(arriba, 0, 0, 1, 1, destino, 3, 1, SRCCOPY);
  EXPECT_EQ(filas[0], 23u);
  EXPECT_EQ(Log(), "");
  GlobalFree(destino);
  GlobalFree(arriba);
}

TEST_F(ImageOpsTest, MissingImagesAreReported) {
  HIMAGE imagen = MakeImage(4, 4);
  BitBlt(imagen, 0, 0, 4, 4, HIMAGE{}, 0, 0, SRCCOPY);
  BitBlt(HIMAGE{}, 0, 0, 4, 4, imagen, 0, 0, SRCCOPY);
  EXPECT_EQ(Log(), "manipuladores invalidos\r\nmanipuladores invalidos\r\n");
  GlobalFree(imagen);
}

TEST_F(ImageOpsTest, CopyPaletteGivesTheDestinationTheSourcesColours) {
  HIMAGE fuente = MakeImage(2, 2, 8, 16);
  HIMAGE destino = MakeImage(2, 2, 8, 0, 0x44);
  CopyPalette(fuente, destino);
  EXPECT_EQ(ImageHeader(destino)->biBitCount, 8);
  EXPECT_EQ(ImageHeader(destino)->biClrUsed, 16u);
  EXPECT_EQ(std::memcmp(ImagePalette(destino), ImagePalette(fuente), 16 * sizeof(RGBQUAD)), 0);
  EXPECT_EQ(ImagePalette(destino)[16].rgbRed, 0);  // only the source's entries are copied
  EXPECT_EQ(ImagePixel(destino, 1, 1), 0x44u);
  EXPECT_EQ(Log(), "");
  GlobalFree(destino);
  GlobalFree(fuente);
}

TEST_F(ImageOpsTest, CopyPaletteRefusesTrueColourAndReportsAnEmptyTable) {
  HIMAGE indexada = MakeImage(2, 2, 8, 256);
  HIMAGE color = MakeImage(2, 2, 24, 0);
  CopyPalette(color, indexada);
  CopyPalette(indexada, color);
  EXPECT_EQ(Log(), "los bitmaps deben ser indexados\r\nlos bitmaps deben ser indexados\r\n");
  EXPECT_EQ(ImageHeader(indexada)->biClrUsed, 256u);
  EXPECT_EQ(ImageHeader(color)->biBitCount, 24);  // its rows were made for 24 bits

  ClearLog();
  HIMAGE vacia = MakeImage(2, 2, 8, 0);
  CopyPalette(vacia, indexada);
  EXPECT_EQ(Log(), "valor invalido\r\n");
  EXPECT_EQ(ImageHeader(indexada)->biClrUsed, 0u);
  GlobalFree(vacia);
  GlobalFree(color);
  GlobalFree(indexada);
}

TEST_F(ImageOpsTest, BitBltToADcDrawsTheSourceRectangleFromTheTopLeft) {
  HIMAGE imagen = MakeImage(10, 10, 8, 256, Patron);
  Canvas lienzo(20, 20);
  BitBlt(lienzo.dc(), 4, 6, 3, 2, imagen, 5, 1, SRCCOPY);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool dentro = x >= 4 && x < 7 && y >= 6 && y < 8;
      const std::uint32_t esperado = dentro ? PaletteColor(static_cast<int>(Patron(x - 4 + 5, y - 6 + 1))) : 0x123456;
      ASSERT_EQ(lienzo.at(x, y), esperado) << x << "," << y;
    }
  }
  EXPECT_EQ(Log(), "");
  GlobalFree(imagen);
}

TEST_F(ImageOpsTest, BitBltToADcCopiesWhateverOperationIsAsked) {
  HIMAGE imagen = MakeImage(4, 4, 24, 0, 0x00FF00);
  Canvas lienzo(4, 4, 0x0000FF);
  BitBlt(lienzo.dc(), 0, 0, 4, 4, imagen, 0, 0, SRCAND);
  EXPECT_EQ(Log(), "otro rop distinto a este no es soportado en el modo no gdi\r\n");
  EXPECT_EQ(lienzo.at(2, 2), 0x00FF00u);
  GlobalFree(imagen);
}

TEST_F(ImageOpsTest, BitBltToADcOfNothingOrOntoNoDc) {
  HIMAGE imagen = MakeImage(4, 4, 24, 0, 0x00FF00);
  Canvas lienzo(4, 4, 0x0000FF);
  BitBlt(lienzo.dc(), 0, 0, 0, 4, imagen, 0, 0, SRCCOPY);
  BitBlt(lienzo.dc(), 0, 0, 4, 0, imagen, 0, 0, SRCCOPY);
  EXPECT_EQ(lienzo.at(0, 0), 0x0000FFu);
  EXPECT_EQ(Log(), "");
  HDC muerto = CreateCompatibleDC(nullptr);
  DeleteDC(muerto);
  BitBlt(muerto, 0, 0, 4, 4, imagen, 0, 0, SRCCOPY);
  EXPECT_EQ(Log(), "la funcion a fallado, probablemente por que el hdc de destino no es de pantalla\r\n");
  GlobalFree(imagen);
}

TEST_F(ImageOpsTest, PaintClientDrawsTheImagesOwnRectangle) {
  HIMAGE imagen = MakeImage(10, 10, 8, 256, Patron);
  Canvas lienzo(10, 10);
  PaintClient(lienzo.dc(), RECT{2, 3, 7, 8}, imagen, SRCCOPY);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool dentro = x >= 2 && x < 7 && y >= 3 && y < 8;
      ASSERT_EQ(lienzo.at(x, y), dentro ? PaletteColor(static_cast<int>(Patron(x, y))) : 0x123456u) << x << "," << y;
    }
  }
  EXPECT_EQ(Log(), "");
  PaintClient(lienzo.dc(), RECT{0, 0, 1, 1}, imagen, SRCINVERT);
  EXPECT_EQ(Log(), "otro rop distinto a este no es soportado en el modo no gdi\r\n");
  EXPECT_EQ(lienzo.at(0, 0), PaletteColor(static_cast<int>(Patron(0, 0))));
  GlobalFree(imagen);
}

TEST_F(ImageOpsTest, PaintClientWithoutAnImagePaintsBlackWhateverTheOperation) {
  for (DWORD rop : {SRCCOPY, SRCINVERT, WHITENESS}) {
    Canvas lienzo(6, 6, 0xABCDEF);
    PaintClient(lienzo.dc(), RECT{1, 2, 4, 5}, nullptr, rop);
    EXPECT_EQ(lienzo.at(1, 2), 0u);
    EXPECT_EQ(lienzo.at(3, 4), 0u);
    EXPECT_EQ(lienzo.at(4, 4), 0xABCDEFu);
    EXPECT_EQ(lienzo.at(1, 1), 0xABCDEFu);
  }
  EXPECT_EQ(Log(), "");
}

TEST_F(ImageOpsTest, DrawingOntoAWindowReachesTheScreenClippedToTheWindow) {
  HWND hwnd = MakeWindow(100, 50, 20, 20);
  ASSERT_NE(hwnd, nullptr);
  plat::HeadlessBackend& hb = *plat::HeadlessBackend::current();
  HIMAGE imagen = MakeImage(30, 30, 24, 0, [](int x, int y) { return static_cast<std::uint32_t>(x * 0x10000 + y); });
  HDC dc = GetDC(hwnd);
  BitBlt(dc, 0, 0, 30, 30, imagen, 0, 0, SRCCOPY);
  PaintClient(dc, RECT{0, 0, 5, 5}, nullptr, SRCCOPY);
  ReleaseDC(hwnd, dc);
  EXPECT_EQ(hb.pixel(100, 50), 0u);
  EXPECT_EQ(hb.pixel(105, 57), 0x050007u);
  EXPECT_EQ(hb.pixel(119, 69), 0x130013u);
  EXPECT_NE(hb.pixel(120, 69), 0x140013u);  // outside the window
  EXPECT_EQ(Log(), "");
  DestroyWindow(hwnd);
  GlobalFree(imagen);
}

}  // namespace
}  // namespace surfaces_test
