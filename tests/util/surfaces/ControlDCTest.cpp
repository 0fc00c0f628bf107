#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "SurfaceFixture.h"
#include "kernel/Folders.h"
#include "util/control_dc.h"
#include "util/geometry.h"
#include "util/image_ops.h"
#include "win32/kernel.h"

namespace surfaces_test {
namespace {

using ControlDCTest = SurfaceTest;

// Whether a GDI object is still alive.
bool Existe(HGDIOBJ objeto) { return GetObject(objeto, 0, nullptr) != 0; }

POINT TamBitmap(HBITMAP bitmap) {
  BITMAP b{};
  GetObject(bitmap, sizeof b, &b);
  return Vec(b.bmWidth, b.bmHeight);
}

struct Section {
  HBITMAP bitmap;
  BYTE* bits;
};

// A DIB section of `bits` per pixel; indexed ones get the colours of PaletteColor.
Section MakeSection(int width, int height, int bits) {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colores[256];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bits);
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t c = PaletteColor(i);
    info.colores[i] = RGBQUAD{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
  }
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
  return {bitmap, static_cast<BYTE*>(pixels)};
}

// The program keeps surfaces in globals, built before WinMain.
ControlDC SuperficieEstatica(true);

TEST_F(ControlDCTest, ASurfaceBuiltBeforeMainWorks) {
  ASSERT_NE(SuperficieEstatica.hdc(), nullptr);
  ASSERT_TRUE(SuperficieEstatica.AjustarTam(Vec(3, 2), false));
  PaintClient(SuperficieEstatica, RECT{0, 0, 3, 2}, nullptr, SRCCOPY);
  Canvas lienzo(3, 2);
  ::BitBlt(lienzo.dc(), 0, 0, 3, 2, SuperficieEstatica.hdc(), 0, 0, SRCCOPY);
  EXPECT_EQ(lienzo.at(2, 1), 0u);
}

TEST_F(ControlDCTest, AGdiSurfaceGrowsOnlyWhenAskedForMoreAndReportsTheLastRequest) {
  ControlDC dc(true);
  EXPECT_EQ(dc.tam(), Vec(1, 1));
  ASSERT_TRUE(dc.AjustarTam(Vec(200, 40), true));
  EXPECT_EQ(TamBitmap(dc.hbitmap()), Vec(200, 40));

  ASSERT_TRUE(dc.AjustarTam(Vec(100, 50), false));
  EXPECT_EQ(TamBitmap(dc.hbitmap()), Vec(200, 50));
  EXPECT_EQ(dc.tam(), Vec(100, 50));

  HBITMAP mayor = dc.hbitmap();
  ASSERT_TRUE(dc.AjustarTam(Vec(150, 30), false));
  EXPECT_EQ(dc.hbitmap(), mayor);
  EXPECT_EQ(dc.tam(), Vec(150, 30));

  ASSERT_TRUE(dc.AjustarTam(Vec(150, 30), true));
  EXPECT_NE(dc.hbitmap(), mayor);
  EXPECT_EQ(TamBitmap(dc.hbitmap()), Vec(150, 30));
  EXPECT_FALSE(Existe(mayor));  // the replaced bitmap was the surface's and is gone
  EXPECT_EQ(Log(), "");
}

TEST_F(ControlDCTest, ANonGdiSurfaceGetsAnEmpty8BitImageOfTheRequestedSize) {
  ControlDC dc;
  EXPECT_EQ(dc.tam(), Vec(1, 1));
  EXPECT_EQ(static_cast<HIMAGE>(dc), nullptr);
  ASSERT_TRUE(dc.AjustarTam(Vec(5, 3), true));
  const BITMAPINFOHEADER& h = *ImageHeader(dc);
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biWidth, 5);
  EXPECT_EQ(h.biHeight, 3);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, 8);
  EXPECT_EQ(h.biCompression, 0u);
  EXPECT_EQ(h.biSizeImage, 8u * 3u);
  EXPECT_EQ(h.biClrUsed, 0u);
  EXPECT_EQ(h.biClrImportant, 0u);
  EXPECT_EQ(dc.tam(), Vec(5, 3));
  EXPECT_GE(GlobalSize(static_cast<HIMAGE>(dc)), SIZE_T{1064 + 24});

  ASSERT_TRUE(dc.AjustarTam(Vec(2, 9), false));  // no growth rule without GDI: always a new image
  EXPECT_EQ(dc.tam(), Vec(2, 9));
}

TEST_F(ControlDCTest, SizesBelowOneAreReportedAndChangeNothing) {
  for (bool gdi : {false, true}) {
    for (POINT tam : {Vec(0, 10), Vec(10, 0), Vec(-1, 5)}) {
      SCOPED_TRACE(testing::Message() << (gdi ? "GDI " : "non-GDI ") << tam.x << "x" << tam.y);
      ClearLog();
      ControlDC dc(gdi);
      ASSERT_TRUE(dc.AjustarTam(Vec(4, 4), true));
      EXPECT_FALSE(dc.AjustarTam(tam, true));
      EXPECT_EQ(Log(), "ControlDC:AjustarTama\xF1o:tama\xF1os nuevos invalidos\r\n");
      EXPECT_EQ(dc.tam(), Vec(4, 4));
    }
  }
}

TEST_F(ControlDCTest, GdiMembersReportOnANonGdiSurface) {
  const char* const mensaje = "este objeto fue inicializado para cargar imagenes desde un .rf\r\n";
  ControlDC dc;
  Section s = MakeSection(4, 4, 24);
  EXPECT_FALSE(dc.LoadDib(s.bitmap, false));
  EXPECT_FALSE(dc.LoadResBitmap(GetModuleHandle(nullptr), 7));
  EXPECT_FALSE(dc.LoadFileBitmap("C:\\VELMORA\\nada.bmp"));
  dc.SeleccionarPaletaExterna(nullptr);
  EXPECT_EQ(Log(), std::string(mensaje) + mensaje + mensaje + mensaje);
  DeleteObject(s.bitmap);
}

TEST_F(ControlDCTest, LoadDibOfA24BitSectionLeavesThePaletteAlone) {
  ControlDC dc(true);
  const HPALETTE antes = dc.hpal();
  Section s = MakeSection(30, 20, 24);
  ASSERT_TRUE(dc.LoadDib(s.bitmap, true));
  EXPECT_EQ(dc.hbitmap(), s.bitmap);
  EXPECT_EQ(dc.hpal(), antes);
  EXPECT_EQ(dc.tam(), Vec(30, 20));
  EXPECT_EQ(Log(), "");
}

TEST_F(ControlDCTest, LoadDibOfAn8BitSectionSelectsA256EntryPaletteOfItsColours) {
  ControlDC dc(true);
  const HPALETTE antes = dc.hpal();
  Section s = MakeSection(8, 8, 8);
  ASSERT_TRUE(dc.LoadDib(s.bitmap, true));
  ASSERT_NE(dc.hpal(), antes);
  PALETTEENTRY entradas[257]{};
  EXPECT_EQ(GetPaletteEntries(dc.hpal(), 0, 257, entradas), 256u);
  for (int i : {0, 1, 100, 255}) {
    const std::uint32_t c = PaletteColor(i);
    EXPECT_EQ(RGB(entradas[i].peRed, entradas[i].peGreen, entradas[i].peBlue),
              RGB(static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c)))
        << i;
    EXPECT_EQ(entradas[i].peFlags, 0);
  }

  // A second indexed bitmap replaces the surface's own palette, which is deleted.
  const HPALETTE primera = dc.hpal();
  Section otra = MakeSection(8, 8, 4);
  ASSERT_TRUE(dc.LoadDib(otra.bitmap, true));
  EXPECT_EQ(GetPaletteEntries(dc.hpal(), 0, 0, nullptr), 16u);
  EXPECT_FALSE(Existe(primera));
  EXPECT_FALSE(Existe(s.bitmap));
  EXPECT_EQ(Log(), "");
}

TEST_F(ControlDCTest, ABitmapLentWithoutOwnershipOutlivesTheSurface) {
  Section s = MakeSection(4, 4, 24);
  {
    ControlDC dc(true);
    ASSERT_TRUE(dc.LoadDib(s.bitmap, false));
    ASSERT_TRUE(dc.AjustarTam(Vec(10, 10), false));
  }
  EXPECT_TRUE(Existe(s.bitmap));
  EXPECT_FALSE(ControlDC(true).LoadDib(nullptr, true));
  DeleteObject(s.bitmap);
}

TEST_F(ControlDCTest, AnExternalPaletteIsNeverDeletedByTheSurface) {
  struct {
    WORD version, count;
    PALETTEENTRY entries[2];
  } logica{0x300, 2, {{1, 2, 3, 0}, {4, 5, 6, 0}}};
  HPALETTE externa = CreatePalette(reinterpret_cast<LOGPALETTE*>(&logica));
  {
    ControlDC dc(true);
    dc.SeleccionarPaletaExterna(externa);
    EXPECT_EQ(dc.hpal(), externa);
  }
  EXPECT_TRUE(Existe(externa));
  DeleteObject(externa);
}

TEST_F(ControlDCTest, LoadResBitmapCopiesTheArchiveRecordIntoTheSurface) {
  HIMAGE grande = MakeImage(12, 7, 8, 16, [](int x, int y) { return static_cast<std::uint32_t>(x + y); });
  HIMAGE color = MakeImage(3, 2, 24, 0, 0x102030);
  OpenArchive({{104, grande}, {6000, color}});

  ControlDC dc;
  ASSERT_TRUE(dc.LoadResBitmap(104));
  EXPECT_EQ(dc.tam(), Vec(12, 7));
  EXPECT_EQ(ImageHeader(dc)->biClrUsed, 16u);
  EXPECT_EQ(std::memcmp(ImagePalette(dc), ImagePalette(grande), 16 * 4), 0);
  EXPECT_EQ(std::memcmp(ImagePixels(dc), ImagePixels(grande), ImageHeader(grande)->biSizeImage), 0);

  ASSERT_TRUE(dc.LoadResBitmap(6000));
  EXPECT_EQ(dc.tam(), Vec(3, 2));
  EXPECT_EQ(ImagePixel(dc, 2, 1), 0x102030u);
  EXPECT_EQ(Log(), "");

  HIMAGE actual = dc;
  EXPECT_FALSE(dc.LoadResBitmap(999));
  EXPECT_EQ(Log(), "este bitmap no esta registrado en el .rf\r\n");
  EXPECT_EQ(static_cast<HIMAGE>(dc), actual);
  EXPECT_EQ(dc.tam(), Vec(3, 2));
  GlobalFree(color);
  GlobalFree(grande);
}

TEST_F(ControlDCTest, LoadResBitmapWithoutTheArchiveIsReported) {
  ControlDC dc;
  EXPECT_FALSE(dc.LoadResBitmap(104));
  EXPECT_EQ(Log(), "no ha sido declarado el .rf\r\n");
  EXPECT_EQ(static_cast<HIMAGE>(dc), nullptr);
  EXPECT_EQ(dc.tam(), Vec(1, 1));
}

TEST_F(ControlDCTest, LoadResBitmapOnAGdiSurfaceLooksForAProgramBitmap) {
  HIMAGE imagen = MakeImage(4, 4);
  OpenArchive({{104, imagen}});
  ControlDC dc(true);
  EXPECT_FALSE(dc.LoadResBitmap(104));
  EXPECT_EQ(Log(), "esta imagen no pudo ser cargada, posiblemente no existe en el archivo de recursos\r\n");
  EXPECT_EQ(dc.tam(), Vec(1, 1));
  GlobalFree(imagen);
}

TEST_F(ControlDCTest, LoadFileBitmapPutsTheFileIntoTheSurface) {
  HIMAGE imagen = MakeImage(6, 3, 24, 0, [](int x, int y) { return static_cast<std::uint32_t>(x * 0x10000 + y); });
  const BITMAPINFOHEADER& h = *ImageHeader(imagen);
  BITMAPFILEHEADER archivo{0x4D42, 54 + h.biSizeImage, 0, 0, 54};
  std::ofstream out(plat::folders().program + "/Foto.bmp", std::ios::binary);
  out.write(reinterpret_cast<const char*>(&archivo), sizeof archivo);
  out.write(reinterpret_cast<const char*>(&h), sizeof h);
  out.write(reinterpret_cast<const char*>(ImagePixels(imagen)), h.biSizeImage);
  out.close();

  ControlDC dc(true);
  EXPECT_FALSE(dc.LoadFileBitmap(nullptr));
  ASSERT_TRUE(dc.LoadFileBitmap("C:\\VELMORA\\foto.bmp"));
  EXPECT_EQ(dc.tam(), Vec(6, 3));
  Canvas lienzo(6, 3);
  ::BitBlt(lienzo.dc(), 0, 0, 6, 3, dc.hdc(), 0, 0, SRCCOPY);
  EXPECT_EQ(lienzo.at(5, 2), 0x050002u);
  EXPECT_EQ(Log(), "");
  GlobalFree(imagen);
}

TEST_F(ControlDCTest, PaintClientIntoAGdiSurfaceIsReadBackFromItsMemoryDc) {
  HIMAGE imagen = MakeImage(8, 8, 8, 256, [](int x, int y) { return static_cast<std::uint32_t>(8 * y + x); });
  ControlDC dc(true);
  ASSERT_TRUE(dc.AjustarTam(Vec(8, 8), true));
  PaintClient(dc.hdc(), RECT{0, 0, 8, 8}, nullptr, SRCCOPY);
  PaintClient(dc.hdc(), RECT{2, 2, 6, 6}, imagen, SRCCOPY);
  Canvas lienzo(8, 8);
  ::BitBlt(lienzo.dc(), 0, 0, 8, 8, dc.hdc(), 0, 0, SRCCOPY);
  EXPECT_EQ(lienzo.at(1, 1), 0u);
  EXPECT_EQ(lienzo.at(2, 2), PaletteColor(18));
  EXPECT_EQ(lienzo.at(5, 5), PaletteColor(45));
  EXPECT_EQ(lienzo.at(6, 5), 0u);
  GlobalFree(imagen);
}

}  // namespace
}  // namespace surfaces_test
