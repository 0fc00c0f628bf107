// The table's helps on the real program: Ctrl+E gathers the edge pieces into a box (the open one in
// front, else the first empty one) and the box's button shows it holds pieces, Ctrl+D spreads the
// table, a mouse drop and each help are taken back with Ctrl+Z and done again with Ctrl+Y, and the
// tools panel's four small buttons do the same.

#include <vector>

#include "AppFixture.h"
#include "app/background_window.h"
#include "app/globals.h"
#include "controls/zr_objects.h"
#include "puzzle/historia.h"
#include "puzzle/ordenar.h"
#include "puzzle/puzzle.h"
#include "screens/box_window.h"
#include "screens/table_helps.h"
#include "screens/tool_bar.h"
#include "win32/user.h"

namespace app_test {
namespace {

class TableHelpsTest : public AppTest {
 protected:
  // Twelve pieces: ten on the border, two inside.
  static void NuevaPartida() {
    ASSERT_TRUE(ilActual.OpenImageFile("C:\\VELMORA\\Image\\1.bmp"));
    NumFilas = 3;
    NumColumnas = 4;
    Escala = 0.5;
    ASSERT_TRUE(NuevoPuzzle(2, 2, 5000));
  }
  void Control(int tecla) {
    plat::post_key(VK_CONTROL, true);
    hb().key(tecla, static_cast<unsigned char>(tecla - 'A' + 1));
    plat::post_key(VK_CONTROL, false);
  }
  static std::vector<Pieza> Registros() { return std::vector<Pieza>(Piezas.get(), Piezas.get() + NumPiezas()); }
  static bool Iguales(const std::vector<Pieza>& a) {
    for (DWORD i = 0; i < NumPiezas(); ++i)
      if (a[i].Pos.x != Piezas[i].Pos.x || a[i].Pos.y != Piezas[i].Pos.y || a[i].Grupo != Piezas[i].Grupo) return false;
    return true;
  }
  // The screen point at the middle of piece i's tile (inside its body) on the table.
  static POINT EnPantalla(DWORD i) {
    POINT p{Piezas[i].Pos.x + TamTile.x / 2, Piezas[i].Pos.y + TamTile.y / 2};
    ClientToScreen(Vistas[VISTA_MESA].Hwnd, &p);
    return p;
  }
  static HIMAGE Boton(int b) { return reinterpret_cast<HIMAGE>(SendMessage(HwndBotonBox[b], ZR_GETDC, 0, 0)); }
};

TEST_F(TableHelpsTest, KeysGatherSpreadUndoAndRedo) {
  std::vector<Pieza> inicio, esparcidas;
  HIMAGE vacio = nullptr;
  POINT desde{}, hasta{};
  Ejecutar({[&] {
              NuevaPartida();
              inicio = Registros();
              vacio = Boton(0);
              Control('E');
            },
            [&] {
              EXPECT_EQ(VistaCuenta[0], 10u);
              EXPECT_EQ(VistaCuenta[VISTA_MESA], 2u);
              EXPECT_TRUE(ListasValidas());
              EXPECT_NE(Boton(0), vacio) << "the button shows a box holding pieces";
              EXPECT_FALSE(IsWindowVisible(HwndBox[0]));
              Control('Z');
            },
            [&] {
              EXPECT_EQ(VistaCuenta[0], 0u);
              EXPECT_EQ(VistaCuenta[VISTA_MESA], 12u);
              EXPECT_TRUE(Iguales(inicio));
              Control('Y');
            },
            [&] {
              EXPECT_EQ(VistaCuenta[0], 10u);
              Control('Z');
            },
            [&] {
              Control('D');
            },
            [&] {
              EXPECT_FALSE(Iguales(inicio));
              esparcidas = Registros();
              // A drop with the mouse: the table's front piece goes 50 pixels right.
              const DWORD i = PiezaDeVista(VISTA_MESA, 0);
              desde = EnPantalla(i);
              hasta = POINT{desde.x + 50, desde.y + 8};
              hb().press(desde.x, desde.y);
              hb().move(desde.x + 20, desde.y);
              hb().move(hasta.x, hasta.y);
              hb().release(hasta.x, hasta.y);
            },
            [&] {
              EXPECT_FALSE(Iguales(esparcidas)) << "the drop moved a piece";
              Control('Z');
            },
            [&] {
              EXPECT_TRUE(Iguales(esparcidas));
              Control('Z');
            },
            [&] {
              EXPECT_TRUE(Iguales(inicio));
              EXPECT_FALSE(PuedeDeshacer());
              // Without Control the letters are only letters.
              hb().key('Y', 'y');
            },
            [&] {
              EXPECT_TRUE(Iguales(inicio));
              EXPECT_TRUE(PuedeRehacer());
            }});
}

TEST_F(TableHelpsTest, TheEdgesGoToTheOpenBoxInFront) {
  Ejecutar({[&] {
              NuevaPartida();
              ShowWindow(HwndBox[4], SW_SHOW);
              ShowWindow(HwndBox[2], SW_SHOW);
              SetWindowPos(HwndBox[4], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            },
            [&] {
              EXPECT_EQ(CajaParaBordes(), 4);
              ShowWindow(HwndBox[4], SW_HIDE);
              ShowWindow(HwndBox[2], SW_HIDE);
              EXPECT_EQ(CajaParaBordes(), 0) << "none open: the first empty one";
              Control('E');
            },
            [&] {
              EXPECT_EQ(VistaCuenta[0], 10u);
              EXPECT_EQ(CajaParaBordes(), 1);
            }});
}

TEST_F(TableHelpsTest, TheToolsPanelsSmallButtons) {
  auto centro = [](int ayuda) {
    const POINT p = LugarBotonAyuda(ayuda, 600 - 78, UnidadHerramientas(600));
    return POINT{p.x + LADO_BOTON_AYUDA / 2, 78 + p.y + LADO_BOTON_AYUDA / 2};
  };
  std::vector<Pieza> inicio;
  auto pulsar = [&](int ayuda) {
    return std::vector<Paso>{[&] {
                               hb().move(10, 300);
                             },
                             [&, ayuda] {
                               ASSERT_TRUE(HerramientasAbierto);
                               const POINT c = centro(ayuda);
                               hb().move(c.x, c.y);
                               Esperar(700);
                             },
                             [&, ayuda] {
                               const POINT c = centro(ayuda);
                               hb().click(c.x, c.y);
                             }};
  };
  std::vector<Paso> pasos{[&] {
    NuevaPartida();
    inicio = Registros();
    // Above the first button and below the last, inside the panel.
    for (int k = 0; k < NUM_BOTONES_AYUDA; ++k) {
      const POINT c = centro(k);
      EXPECT_TRUE(c.y - 78 + LADO_BOTON_AYUDA / 2 <= 69 || c.y - 78 - LADO_BOTON_AYUDA / 2 >= 381 + 70) << k;
      EXPECT_LE(c.y + LADO_BOTON_AYUDA / 2, 600);
    }
  }};
  auto mas = [&](std::vector<Paso> p) { pasos.insert(pasos.end(), p.begin(), p.end()); };
  mas(pulsar(AYUDA_BORDES));
  mas({[&] { EXPECT_EQ(VistaCuenta[0], 10u); }});
  mas(pulsar(AYUDA_DESHACER));
  mas({[&] {
    EXPECT_EQ(VistaCuenta[0], 0u);
    EXPECT_TRUE(Iguales(inicio));
  }});
  mas(pulsar(AYUDA_REHACER));
  mas({[&] { EXPECT_EQ(VistaCuenta[0], 10u); }});
  mas(pulsar(AYUDA_ESPARCIR));
  mas({[&] {
    EXPECT_EQ(VistaCuenta[0], 10u);
    EXPECT_TRUE(PuedeDeshacer());
    ASSERT_TRUE(Deshacer());
    ASSERT_TRUE(Deshacer());
    EXPECT_TRUE(Iguales(inicio)) << "the spread was a step of its own";
  }});
  Ejecutar(std::move(pasos));
}

}  // namespace
}  // namespace app_test
