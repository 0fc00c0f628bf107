// The drag through the headless layer with real mouse messages: the piece on screen while the view's
// picture stays as it was, the drop, the rubber band, the cancel over the source view's own box
// button, drops through box buttons, the guard against a release inside a release, and the shadow
// a piece in relief casts while it moves. On 32- and 16-bit screens.

#include <vector>

#include "PuzzleFixture.h"

namespace puzzle_test {
namespace {

class ArrastreTest : public PuzzleTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { Preparar(GetParam()); }

  static POINT EnPantalla(HWND hwnd, POINT p) {
    ClientToScreen(hwnd, &p);
    return p;
  }
  void Pulsar(POINT s) {
    hb->move(s.x, s.y);
    hb->press(s.x, s.y);
    hb->run_until_idle();
  }
  void Mover(POINT s) {
    hb->move(s.x, s.y);
    hb->run_until_idle();
  }
  void Levantar(POINT s) {
    hb->release(s.x, s.y);
    hb->run_until_idle();
  }
  static std::uint32_t ColorHoja(DWORD i, POINT t) {
    const BYTE* p = PixelHoja(i, t.x, t.y);
    return (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
  }
  // A 3 x 3 cut on screen, its pieces in a row out of the way but piece 4, alone at (200, 150).
  void PiezaSola() {
  ASSERT_TRUE(CortarCeldas(3, 3, 60));
  Separar();
  for (DWORD i = 0; i < NumPiezas(); ++i) Colocar(i, 400 + static_cast<int>(i) * 30, 350);
  Colocar(4, 200, 150);
  PintarVistaCompleta(VISTA_MESA, true);
  hb->run_until_idle();
  }
  std::uint32_t Textura(int x, int y) const {
    const RGBQUAD c = ImagePalette(textura)[(x % 100 + y % 100) % 7];
    return (static_cast<std::uint32_t>(c.rgbRed) << 16) | (c.rgbGreen << 8) | c.rgbBlue;
  }
};

TEST_P(ArrastreTest, TheDraggedPieceIsOnScreenWhileTheViewPictureWaitsForTheDrop) {
  ASSERT_NO_FATAL_FAILURE(PiezaSola());
  const POINT d = PixelDentro(4);
  const std::uint32_t pieza = Reducir(ColorHoja(4, d));
  const POINT antes{200 + d.x, 150 + d.y}, despues{250 + d.x, 180 + d.y};
  ASSERT_EQ(Pantalla(49 + antes.x, 78 + antes.y), pieza);

  Pulsar(EnPantalla(HwndPuzzle, antes));
  EXPECT_EQ(Arrastre.Modo, ARRASTRE_PIEZA);
  EXPECT_FALSE(RelojPendiente);
  EXPECT_NE(TimerReloj, 0u);
  Mover(EnPantalla(HwndPuzzle, POINT{225 + d.x, 165 + d.y}));  // overlapping the last place
  Mover(EnPantalla(HwndPuzzle, despues));
  EXPECT_EQ(Pantalla(49 + despues.x, 78 + despues.y), pieza);
  EXPECT_EQ(Pantalla(49 + antes.x, 78 + antes.y), Reducir(Textura(antes.x, antes.y)));
  // The picture is not recomposed while the mouse moves, and the piece is left out of it.
  EXPECT_EQ(PixelVista(VISTA_MESA, despues.x, despues.y), Textura(despues.x, despues.y));
  EXPECT_EQ(PixelVista(VISTA_MESA, antes.x, antes.y), Textura(antes.x, antes.y));
  EXPECT_EQ(Piezas[4].Pos.x, 200);

  Levantar(EnPantalla(HwndPuzzle, despues));
  EXPECT_EQ(Arrastre.Modo, ARRASTRE_NADA);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Piezas[4].Pos.x, 250);
  EXPECT_EQ(Piezas[4].Pos.y, 180);
  EXPECT_TRUE(Modificado);
  EXPECT_EQ(PixelVista(VISTA_MESA, despues.x, despues.y), ColorHoja(4, d));
  EXPECT_EQ(Pantalla(49 + despues.x, 78 + despues.y), pieza);
  EXPECT_EQ(Pantalla(49 + antes.x, 78 + antes.y), Reducir(Textura(antes.x, antes.y)));
}

// In relief the moving piece casts its shadow on what lies under it, as it will once dropped there.
TEST_P(ArrastreTest, ADraggedPieceInReliefShowsTheShadowItHasWhereItLands) {
  Relieve = true;
  ASSERT_NO_FATAL_FAILURE(PiezaSola());
  const POINT d = PixelDentro(4);
  const POINT lugar{260, 110};
  const auto tile = [&] {
    std::vector<std::uint32_t> pixeles;
    for (int y = 0; y < TamTile.y; ++y)
      for (int x = 0; x < TamTile.x; ++x) pixeles.push_back(Pantalla(49 + lugar.x + x, 78 + lugar.y + y));
    return pixeles;
  };
  const std::vector<std::uint32_t> mesa = tile();
  Pulsar(EnPantalla(HwndPuzzle, POINT{200 + d.x, 150 + d.y}));
  Mover(EnPantalla(HwndPuzzle, POINT{230 + d.x, 130 + d.y}));
  Mover(EnPantalla(HwndPuzzle, POINT{lugar.x + d.x, lugar.y + d.y}));
  const std::vector<std::uint32_t> arrastrada = tile();
  Levantar(EnPantalla(HwndPuzzle, POINT{lugar.x + d.x, lugar.y + d.y}));
  ASSERT_EQ(Piezas[4].Pos.x, lugar.x);
  ASSERT_EQ(Piezas[4].Pos.y, lugar.y);
  EXPECT_EQ(arrastrada, tile());
  // The shadow is there: the tile's pixels outside the piece are not all the table's.
  int oscurecidos = 0;
  for (int y = 0; y < TamTile.y; ++y)
    for (int x = 0; x < TamTile.x; ++x)
      if (!DentroHoja(4, x, y) && arrastrada[static_cast<std::size_t>(y * TamTile.x + x)] !=
                                      mesa[static_cast<std::size_t>(y * TamTile.x + x)])
        ++oscurecidos;
  EXPECT_GT(oscurecidos, TamCelda.x);
}

TEST_P(ArrastreTest, ADraggedSelectedPieceShowsItsDotsAndTakesTheSelectionAlong) {
  ASSERT_TRUE(CortarCeldas(3, 3, 60));
  Separar();
  for (DWORD i = 0; i < NumPiezas(); ++i) Colocar(i, 400 + static_cast<int>(i) * 30, 350);
  Colocar(4, 200, 150);
  Colocar(8, 100, 50);
  Piezas[4].Seleccion = Piezas[8].Seleccion = 0;
  PintarVistaCompleta(VISTA_MESA, true);
  hb->run_until_idle();
  // An inside pixel on an even row and a column divisible by 3, and one beside it.
  POINT t{-1, -1};
  for (int y = 30; y < 60 && t.x < 0; y += 2)
    for (int x = 30; x < 60 && t.x < 0; x += 3)
      if (DentroHoja(4, x, y) && DentroHoja(4, x + 1, y)) t = POINT{x, y};
  ASSERT_GE(t.x, 0);
  Pulsar(EnPantalla(HwndPuzzle, POINT{200 + t.x, 150 + t.y}));
  Mover(EnPantalla(HwndPuzzle, POINT{300 + t.x, 250 + t.y}));
  EXPECT_EQ(Pantalla(49 + 300 + t.x, 78 + 250 + t.y), Reducir(~ColorHoja(4, t) & 0xFFFFFF));
  EXPECT_EQ(Pantalla(49 + 301 + t.x, 78 + 250 + t.y), Reducir(ColorHoja(4, POINT{t.x + 1, t.y})));
  Levantar(EnPantalla(HwndPuzzle, POINT{300 + t.x, 250 + t.y}));
  EXPECT_EQ(Piezas[4].Pos.x, 300);
  EXPECT_EQ(Piezas[8].Pos.x, 200);  // moved by the same offset
  EXPECT_EQ(Piezas[8].Pos.y, 150);
  EXPECT_EQ(Pantalla(49 + 300 + t.x, 78 + 250 + t.y), Reducir(~ColorHoja(4, t) & 0xFFFFFF));
}

TEST_P(ArrastreTest, ASnapRepaintsWhereThePieceWasDrawn) {
  ASSERT_TRUE(CortarCeldas(3, 3, 60));
  Separar();
  for (DWORD i = 0; i < NumPiezas(); ++i) Colocar(i, 400 + static_cast<int>(i) * 30, 350);
  Colocar(1, 100, 100);
  Colocar(4, 200, 250);
  PintarVistaCompleta(VISTA_MESA, true);
  hb->run_until_idle();
  const POINT d = PixelDentro(4);
  Pulsar(EnPantalla(HwndPuzzle, POINT{200 + d.x, 250 + d.y}));
  // Drawn at (106, 166): 6 pixels off the exact place (100, 160) below piece 1.
  Mover(EnPantalla(HwndPuzzle, POINT{106 + d.x, 166 + d.y}));
  Levantar(EnPantalla(HwndPuzzle, POINT{106 + d.x, 166 + d.y}));
  EXPECT_EQ(Piezas[4].Pos.x, 100);
  EXPECT_EQ(Piezas[4].Pos.y, 160);
  EXPECT_EQ(Piezas[4].Grupo, 5u);
  EXPECT_EQ(Llamadas().pegadas, 1);
  // Every screen pixel of the drawn and the snapped places matches the view's picture.
  int distintos = 0;
  for (int y = 160; y < 166 + TamTile.y; ++y)
    for (int x = 100; x < 106 + TamTile.x; ++x)
      distintos += Pantalla(49 + x, 78 + y) != Reducir(PixelVista(VISTA_MESA, x, y));
  EXPECT_EQ(distintos, 0);
}

TEST_P(ArrastreTest, ARubberBandSelectsLoosePiecesItTouches) {
  ASSERT_TRUE(CortarCeldas(3, 3, 60));
  Separar();
  for (DWORD i = 0; i < NumPiezas(); ++i) Colocar(i, 400 + static_cast<int>(i) * 30, 350);
  Colocar(0, 300, 200);  // touches the band's right edge
  Colocar(1, 301, 100);  // one pixel beyond it
  Colocar(2, 150, 150);  // inside, but in a group
  Colocar(3, 160, 160);
  Piezas[2].Grupo = Piezas[3].Grupo = 4;
  Piezas[8].Seleccion = 0;  // selected before, now outside: unselected
  Pulsar(EnPantalla(HwndPuzzle, POINT{20, 20}));
  EXPECT_EQ(Arrastre.Modo, ARRASTRE_BANDA);
  Mover(EnPantalla(HwndPuzzle, POINT{200, 100}));
  Mover(EnPantalla(HwndPuzzle, POINT{300, 250}));
  Levantar(EnPantalla(HwndPuzzle, POINT{300, 250}));
  EXPECT_TRUE(Seleccionada(0));
  EXPECT_FALSE(Seleccionada(1));
  EXPECT_FALSE(Seleccionada(2));
  EXPECT_FALSE(Seleccionada(3));
  EXPECT_FALSE(Seleccionada(8));
  // The band was erased: the screen shows the view's picture there.
  EXPECT_EQ(Pantalla(49 + 20, 78 + 120), Reducir(PixelVista(VISTA_MESA, 20, 120)));
  // A click on empty space clears the selection.
  Pulsar(EnPantalla(HwndPuzzle, POINT{20, 20}));
  Levantar(EnPantalla(HwndPuzzle, POINT{20, 20}));
  EXPECT_FALSE(Seleccionada(0));
}

TEST_P(ArrastreTest, ReleasingOverTheSourceBoxOwnButtonCancels) {
  ASSERT_TRUE(CortarCeldas(3, 3, 60));
  Separar();
  JuntarSeleccion(VISTA_MESA, PosicionEnMesa(4), false);
  SoltarPieza(2, VISTA_MESA, 4, POINT{50, 40});
  ShowWindow(marcos[2], SW_SHOW);
  hb->run_until_idle();
  Modificado = false;
  const POINT d = PixelDentro(4);
  const POINT en_box = EnPantalla(Vistas[2].Hwnd, POINT{50 + d.x, 40 + d.y});
  ASSERT_EQ(Pantalla(en_box.x, en_box.y), Reducir(ColorHoja(4, d)));
  Pulsar(en_box);
  EXPECT_EQ(Arrastre.Modo, ARRASTRE_PIEZA);
  const POINT boton = EnPantalla(botones[2], POINT{10, 10});
  Mover(boton);
  Levantar(boton);
  EXPECT_EQ(VistaCuenta[2], 1u);
  EXPECT_EQ(Piezas[4].Pos.x, 50);
  EXPECT_FALSE(Modificado);
  EXPECT_EQ(Pantalla(en_box.x, en_box.y), Reducir(ColorHoja(4, d)));

  // Another box's button takes it, to that box's centre.
  Pulsar(en_box);
  const POINT otro = EnPantalla(botones[4], POINT{10, 10});
  Mover(otro);
  Levantar(otro);
  EXPECT_EQ(VistaCuenta[2], 0u);
  EXPECT_EQ(VistaCuenta[4], 1u);
  EXPECT_EQ(Piezas[4].Pos.x, (300 - TamTile.x) / 2);
  EXPECT_TRUE(Modificado);
  EXPECT_EQ(Pantalla(en_box.x, en_box.y), Reducir(PixelVista(2, 50 + d.x, 40 + d.y)));
}

TEST_P(ArrastreTest, TheCompletionClipCannotRunASecondReleaseInsideTheFirst) {
  ASSERT_TRUE(CortarCeldas(2, 2, 60));
  Separar();
  Colocar(0, 100, 100);
  Colocar(1, 160, 100);
  Colocar(2, 100, 160);
  Piezas[0].Grupo = Piezas[1].Grupo = Piezas[2].Grupo = 3;
  Colocar(3, 400, 300);
  PintarVistaCompleta(VISTA_MESA, true);
  hb->run_until_idle();
  // The completion handler opens a window that takes the capture from the view.
  HWND video = CreateWindowEx(0, "PUZZLETESTFRAME", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, principal, nullptr,
                              nullptr, nullptr);
  int modo_visto = -1;
  Llamadas().al_terminar = [&] {
    SetCapture(video);
    modo_visto = Arrastre.Modo;
  };
  const POINT d = PixelDentro(3);
  Pulsar(EnPantalla(HwndPuzzle, POINT{400 + d.x, 300 + d.y}));
  Mover(EnPantalla(HwndPuzzle, POINT{162 + d.x, 161 + d.y}));
  hb->clear_trace();
  Levantar(EnPantalla(HwndPuzzle, POINT{162 + d.x, 161 + d.y}));
  EXPECT_TRUE(Terminado);
  EXPECT_EQ(Llamadas().fin, 1);
  EXPECT_EQ(modo_visto, ARRASTRE_PIEZA);  // the capture change did not end the drag inside the release
  bool cambio = false;
  for (const auto& e : hb->trace()) cambio |= e.hwnd == HwndPuzzle && e.message == WM_CAPTURECHANGED;
  EXPECT_TRUE(cambio);
  EXPECT_EQ(Arrastre.Modo, ARRASTRE_NADA);
  ReleaseCapture();
}

INSTANTIATE_TEST_SUITE_P(Profundidad, ArrastreTest, ::testing::Values(32, 16));

}  // namespace
}  // namespace puzzle_test
