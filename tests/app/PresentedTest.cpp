// What reaches the display through the real SDL backend (SdlDisplay.h): a drag hands over only
// about what it damaged, a repaint of nothing hands over nothing, and the intro's frames are on the
// display as they are drawn, from the first.

#include <cstdint>
#include <memory>
#include <vector>

#include "AppFixture.h"
#include "SdlDisplay.h"
#include "base/globals.h"
#include "base/Clock.h"
#include "media/ClipScenes.h"
#include "puzzle/puzzle.h"
#include "win32/user.h"

namespace app_test {
namespace {

class PresentedTest : public AppTest {
 protected:
  void TearDown() override {
    m_pantalla.reset();
    AppTest::TearDown();
  }
  void ConPantalla() {
    AntesDeArrancar([this] { m_pantalla = std::make_unique<SdlDisplay>(hb()); });
  }
  std::unique_ptr<SdlDisplay> m_pantalla;
};

std::uint64_t Ahora() { return plat::Clock::instance().now_ms(); }

TEST_F(PresentedTest, ADragHandsOverAboutWhatItDamagedAndARepaintOfNothingNothing) {
  ConPantalla();
  POINT desde{};
  std::size_t antes = 0;
  std::vector<Paso> pasos = {
      [&] {
        ASSERT_TRUE(ilActual.OpenImageFile("C:\\VELMORA\\Image\\1.bmp"));
        NumFilas = 3;
        NumColumnas = 4;
        Escala = 0.5;
        ASSERT_TRUE(NuevoPuzzle(2, 2, 5000));
      },
      [&] {
        const DWORD i = PiezaDeVista(VISTA_MESA, 0);
        desde = POINT{Piezas[i].Pos.x + TamTile.x / 2, Piezas[i].Pos.y + TamTile.y / 2};
        ClientToScreen(Vistas[VISTA_MESA].Hwnd, &desde);
        hb().press(desde.x, desde.y);
      },
      [&] { antes = m_pantalla->Entregas().size(); },
  };
  for (int k = 1; k <= 40; ++k) pasos.push_back([&, k] { hb().move(desde.x + 3 * k, desde.y + k); });
  pasos.push_back([&] {
    const std::vector<SdlDisplay::Entrega>& e = m_pantalla->Entregas();
    ASSERT_GT(e.size(), antes) << "the drag was shown";
    std::uint64_t entregado = 0;
    for (std::size_t i = antes; i < e.size(); ++i) {
      EXPECT_LE(e[i].entregado, 2 * e[i].danado) << "present " << i;
      EXPECT_LT(e[i].entregado, 800u * 600u / 8) << "present " << i << " is no whole screen";
      entregado += e[i].entregado;
    }
    EXPECT_GT(entregado, 0u);
    hb().release(desde.x + 120, desde.y + 40);
  });
  pasos.push_back([&] {
    antes = m_pantalla->Entregas().size();
    // Nothing invalid, then an empty rectangle invalidated: no paint, so nothing to hand over.
    UpdateWindow(HwndPrincipal);
    const RECT vacio{10, 10, 10, 10};
    InvalidateRect(Vistas[VISTA_MESA].Hwnd, &vacio, TRUE);
    UpdateWindow(Vistas[VISTA_MESA].Hwnd);
  });
  pasos.push_back([&] { EXPECT_EQ(m_pantalla->Entregas().size(), antes); });
  Ejecutar(pasos);
}

// At each hand-over during the first frames of the intro, the display shows the clip's area as the
// program has drawn it, and each frame period has its hand-over: no frame waits for a later one.
TEST_F(PresentedTest, TheIntroIsOnTheDisplayFromItsFirstFrame) {
  ConIntro();
  ConPantalla();
  constexpr int CUADROS = 5;
  const std::uint64_t periodo = 1000 / mkassets::INTRO_CLIP.fps;
  const int w = mkassets::INTRO_CLIP.width, h = mkassets::INTRO_CLIP.height;
  const int x = (800 - w) / 2, y = (600 - h) / 2;
  std::uint64_t inicio = 0;
  std::vector<std::uint64_t> mostrados;  // times of hand-overs that showed the clip as drawn
  AntesDeArrancar([&] {
    m_pantalla = std::make_unique<SdlDisplay>(hb());
    inicio = Ahora();
    m_pantalla->AlEntregar([&] {
      bool igual = true, algo = false;
      for (int j = 0; j < h && igual; j += 4)
        for (int i = 0; i < w && igual; i += 4) {
          const std::uint32_t p = m_pantalla->Pixel(x + i, y + j);
          igual = p == hb().pixel(x + i, y + j);
          algo = algo || p != 0;
        }
      if (igual && algo) mostrados.push_back(Ahora());
    });
  });
  std::vector<Paso> pasos = {
      [&] { Esperar(inicio + CUADROS * periodo - Ahora()); },
      [&] {
        m_pantalla->AlEntregar({});
        ASSERT_FALSE(mostrados.empty()) << "the clip reached the display";
        EXPECT_LT(mostrados.front(), inicio + periodo) << "the first frame came before the second was due";
        for (int k = 0; k < CUADROS; ++k) {
          bool visto = false;
          for (std::uint64_t t : mostrados) visto = visto || (t >= inicio + k * periodo && t < inicio + (k + 1) * periodo);
          EXPECT_TRUE(visto) << "frame " << k;
        }
        SendMessage(Ventana("CWNDVIDEO"), WM_CLOSE, 0, 0);
      },
  };
  Ejecutar(pasos);
}

}  // namespace
}  // namespace app_test
