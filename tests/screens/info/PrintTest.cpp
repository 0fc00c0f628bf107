// The information sheet printed from the real program on the headless printer: the page's layout
// on pages of every shape, the progress boxes against the strips, the path without a printer, and
// pictures the sheet must refuse before any document starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "SdlDisplay.h"
#include "TestImages.h"
#include "base/globals.h"
#include "gdi/TextLog.h"
#include "mci/MciLog.h"
#include "print/PrinterDc.h"
#include "screens/info/info_window.h"
#include "TestImages.h"
#include "util/app_path.h"
#include "util/resource_file.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace app_test {
namespace {

constexpr std::uint32_t BLANCO = 0xFFFFFF;

// A picture as the sheet reads it: header, colour table, rows bottom-up.
struct Bmp {
  int w = 0, h = 0, bits = 0, stride = 0;
  std::vector<std::uint32_t> colores;
  std::vector<std::uint8_t> filas;
  // 0xRRGGBB of pixel x of file row `r` (0 = the bottom row).
  std::uint32_t Pixel(int x, int r) const {
    const std::uint8_t* p = &filas[static_cast<std::size_t>(r) * stride];
    if (bits == 8) return colores[p[x]];
    return (static_cast<std::uint32_t>(p[3 * x + 2]) << 16) | (p[3 * x + 1] << 8) | p[3 * x];
  }
};

Bmp Leer(const std::vector<std::uint8_t>& f) {
  Bmp b;
  std::uint32_t offset = 0, colores = 0;
  std::int32_t w = 0, h = 0;
  std::uint16_t bits = 0;
  std::memcpy(&offset, &f[10], 4);
  std::memcpy(&w, &f[18], 4);
  std::memcpy(&h, &f[22], 4);
  std::memcpy(&bits, &f[28], 2);
  std::memcpy(&colores, &f[46], 4);
  b.w = w, b.h = h, b.bits = bits, b.stride = ((w * bits + 31) / 32) * 4;
  if (bits == 8 && colores == 0) colores = 256;
  for (std::uint32_t i = 0; i < colores; ++i) {
    const std::uint8_t* q = &f[54 + 4 * i];
    b.colores.push_back((static_cast<std::uint32_t>(q[2]) << 16) | (q[1] << 8) | q[0]);
  }
  b.filas.assign(f.begin() + offset, f.begin() + offset + static_cast<std::ptrdiff_t>(b.stride) * h);
  return b;
}

// An archive record as a Bmp (its rows are stored bottom-up).
Bmp Registro(DWORD id) {
  HIMAGE imagen = LoadResourceImage(id);
  Bmp b;
  const BITMAPINFOHEADER& h = *ImageHeader(imagen);
  b.w = h.biWidth, b.h = h.biHeight, b.bits = h.biBitCount, b.stride = ((b.w * b.bits + 31) / 32) * 4;
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& q = ImagePalette(imagen)[i];
    b.colores.push_back((static_cast<std::uint32_t>(q.rgbRed) << 16) | (q.rgbGreen << 8) | q.rgbBlue);
  }
  b.filas.assign(ImagePixels(imagen), ImagePixels(imagen) + static_cast<std::ptrdiff_t>(b.stride) * b.h);
  GlobalFree(imagen);
  return b;
}

std::vector<std::uint8_t> Archivo(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page's layout, computed as the sheet's description gives it.
struct Geometria {
  int W, H, TW, TH, BW, BH, DW, SH, filas, x0, y0;
  bool imagen;  // a page too low leaves no room for the picture
};

Geometria Calcular(int W, int H, int PW, int PH) {
  Geometria g{};
  g.W = W, g.H = H;
  const double ft = H >= W * 243.0 / 1496 ? static_cast<double>(W) / 1496 : static_cast<double>(H) / 243;
  const double fb = H >= W * 228.0 / 1496 ? static_cast<double>(W) / 1496 : static_cast<double>(H) / 228;
  g.TW = static_cast<int>(1496 * ft), g.TH = static_cast<int>(243 * ft);
  g.BW = static_cast<int>(1496 * fb), g.BH = static_cast<int>(228 * fb);
  const double A = H - 2.0 * g.TH - g.BH;
  double s = A >= W * static_cast<double>(PH) / PW ? static_cast<double>(W) / PW : A / PH;
  s /= 2;
  g.DW = static_cast<int>(PW * s), g.SH = static_cast<int>(PH * s / 5), g.filas = PH / 5;
  g.x0 = g.TH / 3 + (W - 2 * g.DW) / 2, g.y0 = (H - 10 * g.SH) / 2;
  g.imagen = g.DW > 0 && g.SH > 0;
  return g;
}

// What the page shows at (x, y) of the picture's rectangle: strip 0 (the bottom rows) lowest, each
// strip stretched by nearest neighbour.
std::uint32_t EsperadoImagen(const Geometria& g, const Bmp& b, int x, int y) {
  const int i = 4 - (y - g.y0) / g.SH;
  const int dy = y - (g.y0 + g.SH * (4 - i));
  const int sy = static_cast<int>((dy + 0.5) * g.filas / g.SH);
  const int sx = static_cast<int>((x - g.x0 + 0.5) * b.w / g.DW);
  return b.Pixel(sx, i * g.filas + (g.filas - 1 - sy));
}

std::uint32_t EsperadoBanner(const Bmp& b, int ancho, int alto, int x, int y) {
  const int sx = static_cast<int>((x + 0.5) * b.w / ancho);
  const int sy = static_cast<int>((y + 0.5) * b.h / alto);
  return b.Pixel(sx, b.h - 1 - sy);
}

std::uint32_t Rgb(const plat::Surface& s, int x, int y) { return s.pixel_rgb(x, y); }

// Picture 16 (index 15), 641 x 483: row r from the bottom has colour r mod 256, so strip order, row
// order and the lost top rows all show.
std::vector<std::uint8_t> Franjas(int w = 641, int h = 483) {
  HIMAGE imagen = test_support::MakePalettedImage(w, h, test_support::PaletteColor,
                                                  [h](int, int y) { return static_cast<std::uint32_t>((h - 1 - y) % 256); });
  std::vector<std::uint8_t> bytes = test_support::BmpFile(imagen);
  GlobalFree(imagen);
  return bytes;
}

class PrintTest : public AppTest {
 protected:
  void CajasAntesQueTiras(const std::function<std::uint32_t(int, int)>& pixel,
                          const std::function<void(std::function<void()>)>& al_mostrar);
  // The picture window of picture `indice`, then its print button.
  // The window shows picture `mostrada` (the printed one when 0); the sheet reads its own file.
  std::vector<Paso> Imprimir(int indice, std::function<void()> antes = {}, int mostrada = 0) {
    return {
        [=] {
          String ruta(AppPath);
          ruta += "Image\\";
          ruta += mostrada ? mostrada : indice + 1;
          ruta += ".bmp";
          ASSERT_TRUE(ShowPreviewInfo(HwndPrincipal, indice, ruta.ptr(), false));
        },
        [this, antes] {
          if (antes) antes();
          const RECT r = Rect(Hijo(Ventana("CWNDPREVIEWINFO"), "CZRANIM", 0));
          hb().click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        },
    };
  }
};

plat::PageGeometry Pagina(int w, int h) {
  plat::PageGeometry g;
  g.media = "test";
  g.paper_width = g.width = w;
  g.paper_height = g.height = h;
  return g;
}

TEST_F(PrintTest, TheSheetIsLaidOutOnEveryShapeOfPage) {
  const std::pair<const char*, plat::PageGeometry> paginas[] = {
      {"A4", plat::page_geometry("iso_a4_210x297mm", 21000, 29700, 0, 0, 0, 0)},
      {"Letter", plat::page_geometry("na_letter_8.5x11in", 21590, 27940, 0, 0, 0, 0)},
      {"low", Pagina(3000, 400)},
  };
  ASSERT_EQ(paginas[0].second.width, 2480);
  ASSERT_EQ(paginas[0].second.height, 3508);
  ASSERT_EQ(paginas[1].second.width, 2550);
  ASSERT_EQ(paginas[1].second.height, 3300);
  const std::vector<std::uint8_t> franjas = Franjas();
  ImagenesPrivadas({}, {{"16.bmp", franjas}});
  const std::pair<int, Bmp> imagenes[] = {{0, Leer(Archivo(std::string(VELMORA_GAME_DIR) + "/Image/1.bmp"))},
                                          {15, Leer(franjas)}};
  for (const auto& [nombre_pagina, pagina_caso] : paginas) {
    for (const auto& [indice_caso, bmp_caso] : imagenes) {
      const plat::PageGeometry pagina = pagina_caso;
      const int indice = indice_caso;
      const Bmp& bmp = bmp_caso;
      SCOPED_TRACE(std::string(nombre_pagina) + ", picture " + std::to_string(indice + 1));
      std::vector<Paso> pasos = Imprimir(indice, [&] { hb().printer().set_page(pagina); });
      pasos.push_back([&] {
        EXPECT_EQ(Ventana("CWNDESPEREIMPRIMIENDO"), nullptr);
        ASSERT_EQ(hb().printer().documents().size(), 1u);
        EXPECT_EQ(hb().printer().documents()[0].title, "Tresvanda");
        const plat::Surface* s = hb().printer().page_raster(0);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->width(), pagina.width);
        ASSERT_EQ(s->height(), pagina.height);
        const Geometria g = Calcular(s->width(), s->height(), bmp.w, bmp.h);
        const Bmp superior = Registro(263), inferior = Registro(264);
        // The bottom banner is drawn last: on a low page it covers the top one.
        for (int k = 0; k < 16; ++k)
          for (int j = 0; j < 4; ++j) {
            const int bx = g.BW * (2 * k + 1) / 32, by = g.BH * (2 * j + 1) / 8;
            EXPECT_EQ(Rgb(*s, bx, g.H - g.BH + by), EsperadoBanner(inferior, g.BW, g.BH, bx, by)) << bx << "," << by;
            const int tx = g.TW * (2 * k + 1) / 32, ty = g.TH * (2 * j + 1) / 8;
            if (g.H - g.BH > g.TH) {
              EXPECT_EQ(Rgb(*s, tx, ty), EsperadoBanner(superior, g.TW, g.TH, tx, ty));
            }
          }
        if (g.BW < g.W) {
          EXPECT_EQ(Rgb(*s, g.BW, g.H - 1), BLANCO);
        }
        if (!g.imagen) return;
        EXPECT_LE(std::abs(g.x0 + g.DW - (g.W / 2 + g.TH / 3)), 1);
        EXPECT_LE(std::abs(g.y0 + 5 * g.SH - g.H / 2), 1);
        for (int k = 0; k < 9; ++k)
          for (int j = 0; j < 40; ++j) {
            const int x = g.x0 + (g.DW - 1) * k / 8, y = g.y0 + (5 * g.SH - 1) * j / 39;
            EXPECT_EQ(Rgb(*s, x, y), EsperadoImagen(g, bmp, x, y)) << x << "," << y;
          }
        EXPECT_EQ(Rgb(*s, g.x0 - 1, g.y0 + g.SH), BLANCO);
        EXPECT_EQ(Rgb(*s, g.x0 + g.DW, g.y0 + 5 * g.SH - 1), BLANCO);
        EXPECT_EQ(Rgb(*s, g.x0 + g.DW / 2, g.y0 - 1), BLANCO);
        EXPECT_EQ(Rgb(*s, g.x0 + g.DW / 2, g.y0 + 5 * g.SH), BLANCO);
        if (indice == 15) {
          // The top three rows (480 to 482) are not printed: the picture's top row on paper is 479.
          EXPECT_EQ(Rgb(*s, g.x0, g.y0), test_support::PaletteColor(479 % 256));
          EXPECT_EQ(Rgb(*s, g.x0, g.y0 + 5 * g.SH - 1), test_support::PaletteColor(0));
        }
      });
      Ejecutar(pasos);
    }
  }
}

// Each box fills, and is on the screen, before its strip is drawn: the wait window is painted and
// shown from inside the print, without the loop. `pixel` reads the screen as shown, `al_mostrar`
// runs its function each time the screen is shown.
void PrintTest::CajasAntesQueTiras(const std::function<std::uint32_t(int, int)>& pixel,
                                   const std::function<void(std::function<void()>)>& al_mostrar) {
  ImagenesPrivadas({}, {{"16.bmp", Franjas()}});
  std::vector<std::pair<int, int>> vistos;  // (boxes filled, strips drawn) at each presentation
  std::vector<std::string> textos;
  std::vector<Paso> pasos = Imprimir(15, [&] {
    const Bmp caja = Registro(262);
    const std::uint32_t vacia = caja.Pixel(22, 88 - 1 - 22), llena = caja.Pixel(22, 88 - 1 - 66);
    ASSERT_NE(vacia, llena);
    const Geometria g = Calcular(2480, 3508, 641, 483);
    Idioma = 1;
    plat::set_text_observer([&](const plat::TextRecord& r) { textos.push_back(r.text); });
    al_mostrar([&, llena, g] {
      HWND espera = Ventana("CWNDESPEREIMPRIMIENDO");
      const plat::Surface* pagina = plat::PrinterDc::page_in_progress();
      if (!espera || !pagina) return;
      int llenas = 0, tiras = 0;
      for (int i = 0; i < 5; ++i) {
        POINT p{125 + 50 * i + 22, 247 + 22};
        ClientToScreen(espera, &p);
        llenas += pixel(p.x, p.y) == llena;
        tiras += pagina->pixel_rgb(g.x0 + g.DW / 2, g.y0 + g.SH * (4 - i) + g.SH / 2) != BLANCO;
      }
      vistos.emplace_back(llenas, tiras);
    });
  });
  pasos.push_back([&] {
    al_mostrar({});
    plat::set_text_observer({});
    for (int i = 0; i < 5; ++i)
      EXPECT_NE(std::find(vistos.begin(), vistos.end(), std::make_pair(i + 1, i)), vistos.end()) << "box " << i;
    for (const auto& [llenas, tiras] : vistos) EXPECT_LE(tiras, llenas);
    EXPECT_EQ(hb().printer().page_count(), 1u);
    // English is language 1: the wait window says string 211.
    ASSERT_EQ(Idioma, 1);
    char texto[80] = "";
    LoadString(GetModuleHandle(nullptr), 211, texto, sizeof texto);
    ASSERT_STRNE(texto, "");
    EXPECT_NE(std::find(textos.begin(), textos.end(), std::string(texto)), textos.end());
  });
  Ejecutar(pasos);
}

TEST_F(PrintTest, EachBoxIsShownFilledBeforeItsStripIsDrawn) {
  CajasAntesQueTiras([this](int x, int y) { return hb().pixel(x, y); },
                     [this](std::function<void()> f) { hb().set_present_observer(std::move(f)); });
}

// The same on the display: the real SDL backend hands each box over as it is painted.
TEST_F(PrintTest, EachBoxReachesTheDisplayFilledBeforeItsStripIsDrawn) {
  std::unique_ptr<SdlDisplay> pantalla;
  AntesDeArrancar([&] { pantalla = std::make_unique<SdlDisplay>(hb()); });
  CajasAntesQueTiras([&](int x, int y) { return pantalla->Pixel(x, y); },
                     [&](std::function<void()> f) { pantalla->AlEntregar(std::move(f)); });
}

TEST_F(PrintTest, WithoutAPrinterTheWaitWindowOpensAndClosesAndNothingPrints) {
  bool espera_vista = false;
  std::vector<Paso> pasos = Imprimir(2, [&] {
    hb().printer().set_present(false);
    plat::mci::clear_log();
    hb().set_present_observer([&] { espera_vista = espera_vista || Ventana("CWNDESPEREIMPRIMIENDO") != nullptr; });
  });
  pasos.push_back([&] {
    hb().set_present_observer({});
    EXPECT_TRUE(espera_vista);
    EXPECT_EQ(Ventana("CWNDESPEREIMPRIMIENDO"), nullptr);
    EXPECT_NE(Ventana("CWNDPREVIEWINFO"), nullptr);
    EXPECT_EQ(hb().printer().page_count(), 0u);
    // The music pauses, then plays on.
    std::vector<UINT> cd;
    for (const plat::mci::LogEntry& e : plat::mci::log())
      if (e.kind == plat::mci::LogEntry::Kind::Command &&
          (e.command == MCI_PAUSE || e.command == MCI_RESUME || e.command == MCI_PLAY))
        cd.push_back(e.command == MCI_RESUME ? MCI_PLAY : e.command);
    EXPECT_EQ(cd, (std::vector<UINT>{MCI_PAUSE, MCI_PLAY}));
  });
  Ejecutar(pasos);
}

// Pictures the sheet cannot draw are refused before a document starts; the others print as they are.
TEST_F(PrintTest, PicturesItCannotDrawPrintNothing) {
  using Bytes = std::vector<std::uint8_t>;
  const auto u32 = [](Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
  const auto u16 = [](Bytes& b, std::size_t at, std::uint16_t v) { std::memcpy(&b[at], &v, 2); };
  const Bytes base = Franjas(100, 50);
  const auto de24 = [] {
    HIMAGE imagen = test_support::MakeImage(100, 50, 24, 0, test_support::PaletteColor,
                                            [](int x, int y) { return static_cast<std::uint32_t>(x * 2 << 16 | y * 5); });
    Bytes b = test_support::BmpFile(imagen);
    GlobalFree(imagen);
    return b;
  };
  // 16 colours and 100 unused bytes before the rows.
  const auto de16 = [&] {
    HIMAGE imagen = test_support::MakeImage(100, 50, 8, 16, test_support::PaletteColor,
                                            [](int x, int) { return static_cast<std::uint32_t>(x % 16); });
    Bytes b = test_support::BmpFile(imagen);
    GlobalFree(imagen);
    std::uint32_t offset = 0;
    std::memcpy(&offset, &b[10], 4);
    b.insert(b.begin() + offset, 100, 0xAB);
    u32(b, 10, offset + 100);
    return b;
  };
  // The same picture stored top-down: its rows in the opposite order, its height negative.
  const auto arriba_abajo = [](const Bytes& abajo_arriba) {
    const Bmp bmp = Leer(abajo_arriba);
    std::uint32_t offset = 0;
    std::memcpy(&offset, &abajo_arriba[10], 4);
    Bytes b(abajo_arriba.begin(), abajo_arriba.begin() + offset);
    for (int r = bmp.h - 1; r >= 0; --r)
      b.insert(b.end(), bmp.filas.begin() + static_cast<std::ptrdiff_t>(r) * bmp.stride,
               bmp.filas.begin() + static_cast<std::ptrdiff_t>(r + 1) * bmp.stride);
    const std::int32_t negativo = -bmp.h;
    std::memcpy(&b[22], &negativo, 4);
    return b;
  };
  struct Caso {
    const char* que;
    Bytes bytes;
    bool imprime;
    Bytes muestra = {};  // the bottom-up file of the picture the page shows, when not `bytes`
  };
  std::vector<Caso> casos;
  casos.push_back({"8 bits, 256 colours", base, true});
  casos.push_back({"24 bits", de24(), true});
  casos.push_back({"16 colours and a gap before the rows", de16(), true});
  Bytes b = base;
  u32(b, 18, 0);
  casos.push_back({"width 0", b, false});
  casos.push_back({"8 bits, top-down", arriba_abajo(base), true, base});
  casos.push_back({"24 bits, top-down", arriba_abajo(de24()), true, de24()});
  b = arriba_abajo(base);
  u32(b, 22, static_cast<std::uint32_t>(-4));
  casos.push_back({"top-down, fewer rows than strips", b, false});
  b = arriba_abajo(base);
  u32(b, 22, 0x80000000u);
  casos.push_back({"the lowest negative height", b, false});
  b = base;
  u32(b, 22, 4);
  casos.push_back({"fewer rows than strips", b, false});
  b = base;
  u32(b, 18, 20000);
  casos.push_back({"too wide", b, false});
  b = base;
  b.resize(b.size() - 100);
  casos.push_back({"truncated", b, false});
  b = base;
  u32(b, 10, static_cast<std::uint32_t>(b.size()));
  casos.push_back({"rows beyond the end", b, false});
  b = base;
  u32(b, 30, 1);
  casos.push_back({"RLE", b, false});
  b = base;
  u16(b, 28, 1);
  casos.push_back({"1 bit", b, false});
  b = base;
  u32(b, 46, 300);
  casos.push_back({"300 colours", b, false});
  b = base;
  b[0] = 'X';
  casos.push_back({"not a BMP", b, false});
  b = base;
  b.resize(30);
  casos.push_back({"header cut short", b, false});

  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ImagenesPrivadas({}, {{"16.bmp", c.bytes}});
    // The window shows a good picture; the sheet reads 16.bmp, the case's.
    std::vector<Paso> pasos = Imprimir(15, {}, 1);
    pasos.push_back([&] {
      EXPECT_EQ(Ventana("CWNDESPEREIMPRIMIENDO"), nullptr);
      ASSERT_EQ(hb().printer().documents().size(), c.imprime ? 1u : 0u);
      if (!c.imprime) return;
      const Bmp bmp = Leer(c.muestra.empty() ? c.bytes : c.muestra);
      const plat::Surface& s = *hb().printer().page_raster(0);
      const Geometria g = Calcular(s.width(), s.height(), bmp.w, bmp.h);
      for (int k = 0; k < 5; ++k) {
        const int x = g.x0 + g.DW * (2 * k + 1) / 10, y = g.y0 + 5 * g.SH * (2 * k + 1) / 10;
        EXPECT_EQ(s.pixel_rgb(x, y), EsperadoImagen(g, bmp, x, y)) << x << "," << y;
      }
    });
    Ejecutar(pasos);
  }
}

}  // namespace
}  // namespace app_test
