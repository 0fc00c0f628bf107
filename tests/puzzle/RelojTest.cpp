// The clock, the percentage and score, hints and giving up.

#include "PuzzleFixture.h"

namespace puzzle_test {
namespace {

class RelojTest : public PuzzleTest {};

TEST_F(RelojTest, TheClockCountsWholeSecondsUnlessPaused) {
  ASSERT_TRUE(CortarCeldas(2, 2, 60));
  IniciarReloj();
  hb->advance(3000);
  EXPECT_EQ(SegundosJuego, 3u);
  EXPECT_EQ(Llamadas().ultimo_conteo[0], 3u);
  EXPECT_EQ(Llamadas().ultimo_conteo[3], 3u);
  PausePuzzleTimer();
  hb->advance(2000);
  EXPECT_EQ(SegundosJuego, 3u);
  ResumePuzzleTimer();
  // One second short of 3725 = 3600 + 2 x 60 + 5, so the next tick has to produce non-zero hours,
  // minutes and seconds at once.
  SegundosJuego = 3725 - 1;
  hb->advance(1000);
  const DWORD esperado[4] = {3725, 1, 2, 5};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Llamadas().ultimo_conteo[k], esperado[k]) << k;
  Rendirse();
  EXPECT_EQ(TimerReloj, 0u);
  // Time moves on after the finish to prove that the count stays at 3725.
  hb->advance(2000);
  EXPECT_EQ(SegundosJuego, 3725u);
  RelojPuzzle(nullptr, 0, 0, 0);  // a tick already queued at the finish
  EXPECT_NE(Log().find("si ya se termino el puzzle por que sigo contando?"), std::string::npos);
}

TEST_F(RelojTest, PercentAndScore) {
  EXPECT_TRUE(CortarCeldas(2, 2, 60));
  int piezas = -1, porcentaje = -1, puntuacion = -1;
  Separar();
  // One pair and two loose pieces: one of the three joins that four pieces need is done, and 1/3
  // is reported as 33. The identifier is 2 because the pair's largest member is piece 1.
  Piezas[0].Grupo = Piezas[1].Grupo = 2;
  InformacionPuzzle(&piezas, &porcentaje, &puntuacion);
  EXPECT_EQ(piezas, 4);
  EXPECT_EQ(porcentaje, 33);
  // The variables still hold the earlier results, so the zeros below show that all three are
  // written even with no puzzle open.
  CerrarPuzzle(false);
  InformacionPuzzle(&piezas, &porcentaje, &puntuacion);
  EXPECT_EQ(piezas, 0);
  EXPECT_EQ(porcentaje, 0);
  EXPECT_EQ(puntuacion, 0);

  ASSERT_TRUE(CortarCeldas(10, 10, 45));
  Rendirse();
  // Set after giving up, when the clock no longer runs. With no time and no hints 100 pieces would
  // score 100 x 100 x 100 x 10 = 10,000,000; the 700 seconds bring it down to 99009.
  SegundosJuego = 700;
  HintsUsados = 0;
  InformacionPuzzle(&piezas, &porcentaje, &puntuacion);
  EXPECT_EQ(piezas, 100);
  EXPECT_EQ(porcentaje, 100);
  EXPECT_EQ(puntuacion, 99009);
}

TEST_F(RelojTest, LargeScoresStayWithinTheRecordsField) {
  const struct {
    int lado;
    int puntuacion;
  } casos[] = {{1400, 1'960'000'000}, {1600, INT32_MAX}};  // 100 x N x N x 10 with N = lado
  // 1400 pieces still fit in 32 bits, while 1600 would give 2,560,000,000 and must stop at
  // INT32_MAX, 2,147,483,647.
  for (const auto& c : casos) {
    // lado is the number of pieces: 1400 / 40 gives 35 rows of 40 columns.
    ASSERT_TRUE(CortarCeldas(c.lado / 40, 40, 20));
    Rendirse();
    SegundosJuego = 0;
    HintsUsados = 0;
    int piezas = 0, porcentaje = 0, puntuacion = 0;
    InformacionPuzzle(&piezas, &porcentaje, &puntuacion);
    EXPECT_EQ(piezas, c.lado);
    EXPECT_EQ(porcentaje, 100);
    EXPECT_EQ(puntuacion, c.puntuacion) << c.lado;
    CerrarPuzzle(false);
  }
}

TEST_F(RelojTest, HintsStopAtTwentyPercent) {
  ASSERT_TRUE(CortarCeldas(4, 5, 45));
  EXPECT_EQ(LimiteHints(), 4);
  for (int k = 1; k <= 4; ++k) {
    const int pegadas = Llamadas().pegadas;
    // The return value tells whether hints remain, not whether this one worked: the fourth returns
    // false but still joins a pair and is counted.
    EXPECT_EQ(Hint(), k < 4) << k;
    EXPECT_EQ(HintsUsados, k);
    EXPECT_EQ(Llamadas().pegadas, pegadas + 1);
  }
  int grupos = 0;
  // Counts groups by a single representative. A loose piece has Grupo 0, and in a group only the
  // largest member i has Grupo equal to i + 1. Four joins turn 20 loose pieces into 16 groups.
  for (DWORD i = 0; i < NumPiezas(); ++i) grupos += Piezas[i].Grupo == 0 || Piezas[i].Grupo == i + 1;
  EXPECT_EQ(grupos, 20 - 4);
}

TEST_F(RelojTest, HintWithNothingToJoinCountsNothing) {
  ASSERT_TRUE(CortarCeldas(2, 2, 60));
  // Every piece in box 1.
  VistaCuenta[1] = 4;
  // The views' lists lie one after another in a single array, with the table after the boxes, so
  // filling box 1 pushes the start of each later list to 4.
  for (int v = 2; v < NUMVISTAS; ++v) VistaInicio[v] = 4;
  VistaCuenta[VISTA_MESA] = 0;
  EXPECT_TRUE(Hint());
  EXPECT_EQ(HintsUsados, 0);
  // Every pair already joined.
  VistaCuenta[1] = 0;
  for (int v = 2; v < NUMVISTAS; ++v) VistaInicio[v] = 0;
  VistaCuenta[VISTA_MESA] = 4;
  for (DWORD i = 0; i < 4; ++i) Piezas[i].Grupo = 4;
  EXPECT_TRUE(Hint());
  EXPECT_EQ(HintsUsados, 0);
}

TEST_F(RelojTest, GivingUpCentresThePuzzleAndEmptiesTheBoxes) {
  ASSERT_TRUE(CortarCeldas(4, 5, 50));
  IniciarReloj();
  SegundosJuego = 42;
  // Gathers the piece at the front of the list, so position 0 below is the piece that is sent to
  // box 3.
  JuntarSeleccion(VISTA_MESA, 0, false);
  const DWORD enviada = PiezaDeVista(VISTA_MESA, 0);
  SoltarPieza(3, VISTA_MESA, enviada, POINT{10, 10});
  ShowWindow(marcos[3], SW_SHOW);
  Piezas[7].Seleccion = 0;
  avisos().clear();
  Rendirse();
  EXPECT_TRUE(Terminado);
  EXPECT_FALSE(ResueltoJugando) << "giving up earns no place on the honour roll";
  EXPECT_FALSE(RelojPendiente);
  EXPECT_EQ(TimerReloj, 0u);
  EXPECT_EQ(VistaCuenta[3], 0u);
  EXPECT_EQ(VistaCuenta[VISTA_MESA], 20u);
  EXPECT_FALSE(IsWindowVisible(marcos[3]));
  // Pos is the corner of the tile, which begins one tab width before the cell. The 250 x 200
  // picture starts at (236, 136) on the table, less that margin.
  const POINT origen{(723 - 250) / 2 - TamPestana.x, (472 - 200) / 2 - TamPestana.y};
  for (DWORD i = 0; i < 20; ++i) {
    EXPECT_EQ(Piezas[i].Pos.x, origen.x + 50 * static_cast<int>(i % 5)) << i;
    EXPECT_EQ(Piezas[i].Pos.y, origen.y + 50 * static_cast<int>(i / 5)) << i;
    EXPECT_EQ(Piezas[i].Grupo, 20u);
    EXPECT_FALSE(Seleccionada(i));
  }
  int vacios = 0;
  for (const Aviso& a : avisos()) vacios += a.codigo == PZ_VACIO;
  // One notice comes for each box, although only box 3 held a piece.
  EXPECT_EQ(vacios, NUMBOXS);
  EXPECT_EQ(SegundosJuego, 42u);
  EXPECT_EQ(Llamadas().fin, 0);  // only a completion by the player calls the handler
}

}  // namespace
}  // namespace puzzle_test
