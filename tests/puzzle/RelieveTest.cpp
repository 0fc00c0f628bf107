// The pieces' relief on the table: the bevel's tones by the distance from a straight outline, the
// shadow's levels beside it, no seam between joined neighbours (set by hand and by a real drop), and
// the flat look one setting away, kept in the settings file.

#include <vector>

#include "PuzzleFixture.h"
#include "puzzle/historia.h"
#include "win32/kernel.h"

namespace puzzle_test {
namespace {

class RelieveTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    Relieve = true;
  }

  // A 3 x 3 grid of 100-pixel cells: bevels 3 pixels wide, shadows 4 pixels down and right.
  void Cortar3x3() {
    ASSERT_TRUE(CortarCeldas(3, 3, 100));
    ASSERT_EQ(GrosorBisel(TamCelda), 3);
    ASSERT_EQ(DesplazamientoSombra(TamCelda), 4);
    Separar();
    // Out of the way of the pieces each test places.
    for (DWORD i = 0; i < NumPiezas(); ++i) Colocar(i, 550, 300);
  }

  static std::uint32_t Tonos(std::uint32_t rgb, int tono) {
    std::uint32_t r = 0;
    for (int c = 0; c < 3; ++c)
      r |= static_cast<std::uint32_t>(Tono(static_cast<BYTE>(rgb >> (8 * c)), tono)) << (8 * c);
    return r;
  }
  static std::uint32_t Sombra(std::uint32_t rgb, int nivel) {
    std::uint32_t r = 0;
    for (int c = 0; c < 3; ++c)
      r |= static_cast<std::uint32_t>(Oscurecer(static_cast<BYTE>(rgb >> (8 * c)), nivel)) << (8 * c);
    return r;
  }
  static std::uint32_t Plano(DWORD i, int tx, int ty) {
    const BYTE* p = PixelHoja(i, tx, ty);
    return (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
  }
  std::uint32_t Textura(int x, int y) const {
    const RGBQUAD c = ImagePalette(textura)[(x % 100 + y % 100) % 7];
    return (static_cast<std::uint32_t>(c.rgbRed) << 16) | (c.rgbGreen << 8) | c.rgbBlue;
  }
  static std::vector<BYTE> Mesa() {
    const Vista& v = Vistas[VISTA_MESA];
    return std::vector<BYTE>(v.Imagen.get(), v.Imagen.get() + static_cast<std::size_t>(v.Stride) * (v.AltoMenos1 + 1));
  }
};

TEST_F(RelieveTest, AStraightOutlineIsLitAboveShadedOnTheRightAndCastsASoftShadow) {
  ASSERT_NO_FATAL_FAILURE(Cortar3x3());
  // Piece 2, the top right corner: straight top and right sides.
  Colocar(2, 300, 100);
  PintarVistaCompleta(VISTA_MESA, false);
  const int pw = TamPestana.x, ph = TamPestana.y;
  const int borde = pw + TamCelda.x - 1;  // its last column: the picture ends there
  const int fila = ph + 50;
  ASSERT_TRUE(DentroHoja(2, borde, fila));
  ASSERT_FALSE(DentroHoja(2, borde + 1, fila));
  for (int k = 0; k <= 3; ++k) {
    const int tx = borde - k;
    const std::uint32_t lado = Plano(2, tx, fila);
    EXPECT_EQ(PixelVista(VISTA_MESA, 300 + tx, 100 + fila), k < 3 ? Tonos(lado, -(k + 1)) : lado)
        << "right side, " << k << " in";
    const int ty = ph + k, columna = pw + 50;
    const std::uint32_t arriba = Plano(2, columna, ty);
    EXPECT_EQ(PixelVista(VISTA_MESA, 300 + columna, 100 + ty), k < 3 ? Tonos(arriba, k + 1) : arriba)
        << "top side, " << k << " in";
  }
  // Beyond the right side: four pixels of the core, one of the rim, then the bare table.
  for (int k = 1; k <= 6; ++k) {
    const int X = 300 + borde + k, Y = 100 + fila;
    const int nivel = k <= 4 ? 2 : k == 5 ? 1 : 0;
    EXPECT_EQ(PixelVista(VISTA_MESA, X, Y), nivel != 0 ? Sombra(Textura(X, Y), nivel) : Textura(X, Y)) << k << " out";
  }
  // Above the top side no shadow falls.
  EXPECT_EQ(PixelVista(VISTA_MESA, 300 + pw + 50, 100 + ph - 1), Textura(300 + pw + 50, 100 + ph - 1));
}

TEST_F(RelieveTest, AShadowDarkensThePieceBelowAndTheDotsOfASelectionStayInverted) {
  ASSERT_NO_FATAL_FAILURE(Cortar3x3());
  const int borde = TamPestana.x + TamCelda.x - 1, fila = TamPestana.y + 50;
  // Piece 2 over piece 4, whose inside lies just right of piece 2's straight right side.
  Colocar(2, 100, 100);
  const POINT d = PixelDentro(4);
  const int X = 100 + borde + 2, Y = 100 + fila;
  Colocar(4, X - d.x, Y - d.y);
  Apilar(2, 0);
  Piezas[4].Seleccion = 0;
  PintarVistaCompleta(VISTA_MESA, false);
  // Piece 4's own bevel is far from there, so its picture darkened by the core (inverted on a dot).
  const std::uint32_t bajo = Sombra(Plano(4, d.x, d.y), 2);
  EXPECT_EQ(PixelVista(VISTA_MESA, X, Y), d.y % 2 == 0 && d.x % 3 == 0 ? (~bajo & 0xFFFFFF) : bajo);
}

TEST_F(RelieveTest, JoinedNeighboursShowNoSeamAndCastNoShadowOnEachOther) {
  ASSERT_NO_FATAL_FAILURE(Cortar3x3());
  // Pieces 0 and 1 side by side as solved, 0 on top; row 15 of their cells is clear of the tabs, so
  // the seam there is the straight line between the cells.
  Colocar(0, 100, 100);
  Colocar(1, 100 + TamCelda.x, 100);
  Apilar(0, 0);
  const int fila = TamPestana.y + 15;
  const auto costura = [&](bool plana) {
    for (int tx = TamPestana.x + TamCelda.x - 4; tx < TamPestana.x + TamCelda.x + 6; ++tx) {
      const DWORD i = tx < TamPestana.x + TamCelda.x ? 0 : 1;
      const int x = i == 0 ? tx : tx - TamCelda.x;
      ASSERT_TRUE(DentroHoja(i, x, fila));
      const bool igual = PixelVista(VISTA_MESA, 100 + tx, 100 + fila) == Plano(i, x, fila);
      if (plana) {
        EXPECT_TRUE(igual) << "column " << tx;
      } else if (!igual) {
        return;
      }
    }
    if (!plana) ADD_FAILURE() << "a loose pair shows no seam";
  };
  // Loose, the seam shows: 0's right side darkened, 1's left side lit, 0's shadow on 1.
  PintarVistaCompleta(VISTA_MESA, false);
  costura(false);
  // Joined by hand, then by a drop that snaps piece 1 beside piece 0.
  Piezas[0].Grupo = Piezas[1].Grupo = 2;
  PintarVistaCompleta(VISTA_MESA, false);
  costura(true);
  Piezas[0].Grupo = Piezas[1].Grupo = 0;
  Colocar(1, 400, 300);
  Apilar(1, 0);
  PintarVistaCompleta(VISTA_MESA, false);
  SoltarPieza(VISTA_MESA, VISTA_MESA, 1, POINT{100 + TamCelda.x + 3, 102});
  ASSERT_EQ(Piezas[1].Grupo, 2u);
  ASSERT_EQ(Piezas[1].Pos.x, 100 + TamCelda.x);
  Apilar(0, 0);
  PintarVistaCompleta(VISTA_MESA, false);
  costura(true);
}

TEST_F(RelieveTest, AJoinByADragLosesItsSeamAndItsUndoBringsItBack) {
  ASSERT_NO_FATAL_FAILURE(Cortar3x3());
  Colocar(0, 100, 100);
  Colocar(1, 400, 280);
  Apilar(1, 0);
  PintarVistaCompleta(VISTA_MESA, true);
  hb->run_until_idle();
  // Piece 0's right side, on row 15 of its cell (clear of the tabs), where piece 1 will join it.
  const int tx = TamPestana.x + TamCelda.x - 1, ty = TamPestana.y + 15;
  const POINT lado{100 + tx, 100 + ty};
  const std::uint32_t plano = Plano(0, tx, ty);
  ASSERT_EQ(PixelVista(VISTA_MESA, lado.x, lado.y), Tonos(plano, -1));
  const POINT d = PixelDentro(1);
  PulsarVista(VISTA_MESA, HwndPuzzle, POINT{400 + d.x, 280 + d.y});
  const POINT suelta{100 + TamCelda.x + 2 + d.x, 101 + d.y};
  MoverVista(VISTA_MESA, HwndPuzzle, suelta);
  SoltarVista(VISTA_MESA, HwndPuzzle, suelta);
  ReleaseCapture();
  hb->run_until_idle();
  ASSERT_EQ(Piezas[1].Grupo, 2u);
  EXPECT_EQ(PixelVista(VISTA_MESA, lado.x, lado.y), plano);
  EXPECT_EQ(Pantalla(49 + lado.x, 78 + lado.y), Reducir(plano));
  ASSERT_TRUE(Deshacer());
  hb->run_until_idle();
  ASSERT_EQ(Piezas[1].Grupo, 0u);
  EXPECT_EQ(PixelVista(VISTA_MESA, lado.x, lado.y), Tonos(plano, -1));
  EXPECT_EQ(Pantalla(49 + lado.x, 78 + lado.y), Reducir(Tonos(plano, -1)));
}

TEST_F(RelieveTest, TheFlatLookIsOneSettingAwayAndKeptInTheSettingsFile) {
  EXPECT_TRUE(RelieveGuardado());  // no key yet
  Relieve = false;
  ASSERT_NO_FATAL_FAILURE(Cortar3x3());
  Colocar(2, 300, 100);
  Colocar(4, 340, 150);
  PintarVistaCompleta(VISTA_MESA, false);
  const std::vector<BYTE> plana = Mesa();
  CambiarRelieve(true);
  EXPECT_TRUE(Relieve);
  EXPECT_TRUE(RelieveGuardado());
  EXPECT_NE(Mesa(), plana);
  CambiarRelieve(false);
  EXPECT_FALSE(Relieve);
  EXPECT_FALSE(RelieveGuardado());
  EXPECT_EQ(Mesa(), plana);
  char valor[8] = {};
  GetPrivateProfileString("Velmora", "Relieve", "", valor, sizeof valor, "Velmora.ini");
  EXPECT_STREQ(valor, "0");
  // The next cut follows the setting; a relief made without a puzzle waits for one.
  CerrarPuzzle(false);
  CambiarRelieve(true);
  EXPECT_FALSE(RelieveActual.activo);
  ASSERT_NO_FATAL_FAILURE(Cortar3x3());
  EXPECT_TRUE(RelieveActual.activo);
}

}  // namespace
}  // namespace puzzle_test
