// The title strip's clock repaints everything its previous text covered, however wide the font
// draws it.

#include <cstdint>
#include <vector>

#include "AppFixture.h"
#include "base/globals.h"
#include "puzzle/avisos.h"
#include "screens/table/title_window.h"
#include "win32/gdi.h"

namespace app_test {
namespace {

using ClockTest = AppTest;

// Width of `texto` in a font like the clock's.
int Ancho(const char* texto, int largo) {
  HFONT fuente = CreateFont(35, 0, 0, 0, 600, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, FontName);
  HDC hdc = GetDC(HwndTituloPavon);
  HGDIOBJ anterior = SelectObject(hdc, fuente);
  SIZE tam{};
  GetTextExtentPoint32(hdc, texto, largo, &tam);
  SelectObject(hdc, anterior);
  ReleaseDC(HwndTituloPavon, hdc);
  DeleteObject(fuente);
  return tam.cx;
}

TEST_F(ClockTest, AShorterTextLeavesNothingOfTheLongerOne) {
  // 1024 wide, so that the long text lies clear of the minimise button.
  const int x = RelojX(1024);
  int desde = 0;
  int hasta = 0;
  std::vector<std::uint32_t> fondo;
  auto zona = [&] {
    std::vector<std::uint32_t> p;
    for (int y = 10; y < 60; ++y)
      for (int px = desde; px < hasta; ++px) p.push_back(hb().pixel(px, y));
    return p;
  };
  Ejecutar(1024, 768, 32,
           {[&] {
              ASSERT_EQ(TextoTiempo, "00:00:00");
              desde = x + Ancho("00:00:01", 8);
              hasta = x + Ancho("100:00:00", 9);
              ASSERT_GT(hasta, x + 140) << "the long text must reach past the clock area's least width";
              fondo = zona();
              ActualizarConteoTimer(0, 100, 0, 0);
            },
            [&] {
              ASSERT_NE(zona(), fondo) << "the long text is drawn where the short one is not";
              ActualizarConteoTimer(0, 0, 0, 1);
            },
            [&] { EXPECT_EQ(zona(), fondo) << "background again right of 00:00:01"; }});
}

}  // namespace
}  // namespace app_test
