// The table's helps on the real program: Ctrl+E gathers the edge pieces into a box (the open one in
// front, else the first empty one) and the box's button shows it holds pieces, Ctrl+D spreads the
// table, a mouse drop and each help are taken back with Ctrl+Z and done again with Ctrl+Y, the
// tools panel's four small buttons do the same, and undo and redo are greyed while they have
// nothing to do.

#include <cstdint>
#include <vector>

#include "app/background_window.h"
#include "AppFixture.h"
#include "base/globals.h"
#include "controls/zr_objects.h"
#include "puzzle/historia.h"
#include "puzzle/ordenar.h"
#include "puzzle/puzzle.h"
#include "screens/table/box_window.h"
#include "screens/table/table_helps.h"
#include "screens/table/tool_bar.h"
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
  // The middle of the panel's small button `ayuda`, in the panel and on the screen.
  static POINT EnPanel(int ayuda) {
    const POINT p = LugarBotonAyuda(ayuda, 600 - 78, UnidadHerramientas(600));
    return POINT{p.x + LADO_BOTON_AYUDA / 2, p.y + LADO_BOTON_AYUDA / 2};
  }
  static POINT Centro(int ayuda) { return POINT{EnPanel(ayuda).x, 78 + EnPanel(ayuda).y}; }
  static HWND BotonAyuda(int ayuda) { return ChildWindowFromPoint(HwndHerramientas, EnPanel(ayuda)); }
  // Whether the button, on the screen in the open panel, shows only greys.
  bool EnGris(int ayuda) {
    RECT r = Rect(BotonAyuda(ayuda));
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) {
        const std::uint32_t c = hb().pixel(x, y);
        if ((c >> 16 & 0xFF) != (c & 0xFF) || (c >> 8 & 0xFF) != (c & 0xFF)) return false;
      }
    return true;
  }
  // The pointer opens the tools panel, rests on button `ayuda` until it has opened, and clicks it.
  std::vector<Paso> Pulsar(int ayuda) {
    return {[this] { hb().move(10, 300); },
            [this, ayuda] {
              ASSERT_TRUE(HerramientasAbierto);
              hb().move(Centro(ayuda).x, Centro(ayuda).y);
              Esperar(700);
            },
            [this, ayuda] { hb().click(Centro(ayuda).x, Centro(ayuda).y); }};
  }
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
  std::vector<Pieza> inicio;
  std::vector<Paso> pasos{[&] {
    NuevaPartida();
    inicio = Registros();
    // Above the first button and below the last, inside the panel.
    for (int k = 0; k < NUM_BOTONES_AYUDA; ++k) {
      const POINT c = Centro(k);
      EXPECT_TRUE(c.y - 78 + LADO_BOTON_AYUDA / 2 <= 69 || c.y - 78 - LADO_BOTON_AYUDA / 2 >= 381 + 70) << k;
      EXPECT_LE(c.y + LADO_BOTON_AYUDA / 2, 600);
    }
  }};
  auto mas = [&](std::vector<Paso> p) { pasos.insert(pasos.end(), p.begin(), p.end()); };
  mas(Pulsar(AYUDA_BORDES));
  mas({[&] { EXPECT_EQ(VistaCuenta[0], 10u); }});
  mas(Pulsar(AYUDA_DESHACER));
  mas({[&] {
    EXPECT_EQ(VistaCuenta[0], 0u);
    EXPECT_TRUE(Iguales(inicio));
  }});
  mas(Pulsar(AYUDA_REHACER));
  mas({[&] { EXPECT_EQ(VistaCuenta[0], 10u); }});
  mas(Pulsar(AYUDA_ESPARCIR));
  mas({[&] {
    EXPECT_EQ(VistaCuenta[0], 10u);
    EXPECT_TRUE(PuedeDeshacer());
    ASSERT_TRUE(Deshacer());
    ASSERT_TRUE(Deshacer());
    EXPECT_TRUE(Iguales(inicio)) << "the spread was a step of its own";
  }});
  Ejecutar(std::move(pasos));
}

// Undo and redo are greyed and deaf while there is nothing to undo or redo, and come back as soon as
// there is; the other two never are.
TEST_F(TableHelpsTest, UndoAndRedoAreGreyedWhileThereIsNothingToDo) {
  std::vector<Paso> pasos;
  auto mas = [&](std::vector<Paso> p) { pasos.insert(pasos.end(), p.begin(), p.end()); };
  // Each button's state as expected while the panel is closed, then its look once it is open.
  auto comprobar = [&](const char* tras, bool deshacer, bool rehacer) {
    const std::vector<bool> activo = {deshacer, rehacer, true, true};
    auto estados = [tras, activo] {
      for (int k = 0; k < NUM_BOTONES_AYUDA; ++k)
        EXPECT_EQ(SendMessage(BotonAyuda(k), ZR_GETENABLED, 0, 0) != 0, activo[k]) << tras << ", button " << k;
    };
    mas({[this, estados] {
           ASSERT_FALSE(HerramientasAbierto);
           estados();
           hb().move(10, 300);
         },
         [this, tras, activo, estados] {
           ASSERT_TRUE(HerramientasAbierto) << tras;
           estados();
           for (int k = 0; k < NUM_BOTONES_AYUDA; ++k) EXPECT_EQ(EnGris(k), !activo[k]) << tras << ", button " << k;
           // Off the panel, which closes.
           hb().move(400, 590);
           Esperar(300);
         }});
  };
  std::vector<Pieza> antes;
  std::size_t sonidos = 0;
  mas({[] { NuevaPartida(); }});
  comprobar("a new game", false, false);
  mas({[this] {
    // A drop with the mouse: the table's front piece goes 50 pixels right.
    const POINT desde = EnPantalla(PiezaDeVista(VISTA_MESA, 0));
    hb().press(desde.x, desde.y);
    hb().move(desde.x + 20, desde.y);
    hb().move(desde.x + 50, desde.y + 8);
    hb().release(desde.x + 50, desde.y + 8);
  }});
  comprobar("a drop", true, false);
  mas({[this] { Control('Z'); }});
  comprobar("Ctrl+Z", false, true);
  mas({[this] { Control('Y'); }});
  comprobar("Ctrl+Y", true, false);
  // A click on the greyed redo: no sound, nothing done, and it stays greyed and closed.
  mas({[&] {
    antes = Registros();
    sonidos = hb().sounds().size();
  }});
  mas(Pulsar(AYUDA_REHACER));
  mas({[&] {
    EXPECT_EQ(hb().sounds().size(), sonidos);
    EXPECT_TRUE(Iguales(antes));
    EXPECT_EQ(SendMessage(BotonAyuda(AYUDA_REHACER), ZRANIM_GETCUADRO, 0, 0), 0);
    EXPECT_TRUE(EnGris(AYUDA_REHACER));
    EXPECT_TRUE(PuedeDeshacer());
  }});
  // The undo button's own click takes the last step back and greys it.
  mas(Pulsar(AYUDA_DESHACER));
  mas({[&] {
    EXPECT_GT(hb().sounds().size(), sonidos) << "the undo button sounded";
    EXPECT_FALSE(Iguales(antes));
    EXPECT_FALSE(PuedeDeshacer());
    EXPECT_EQ(SendMessage(BotonAyuda(AYUDA_DESHACER), ZRANIM_GETCUADRO, 0, 0), 0);
    EXPECT_TRUE(EnGris(AYUDA_DESHACER));
    EXPECT_FALSE(EnGris(AYUDA_REHACER));
    hb().move(400, 590);
    Esperar(300);
  }});
  // As the new-game window makes it: the game goes, then the new one is cut.
  mas({[] {
    ResetPuzzle();
    NuevaPartida();
  }});
  comprobar("a second new game", false, false);
  Ejecutar(std::move(pasos));
}

}  // namespace
}  // namespace app_test
