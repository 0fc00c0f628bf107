// The puzzle's part of the automation dump.

#include "PuzzleFixture.h"
#include "automation/Dump.h"
#include "puzzle/puzzle_dump.h"

namespace puzzle_test {
namespace {

// The provider registers with the layer's automation service, which outlives the fixture.
class DumpTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    // googletest builds a new fixture object for each test, so the flag is static: the provider is
    // registered once per process, however many tests of this class run.
    static bool instalado = false;
    if (!instalado) InstalarDumpPuzzle();
    instalado = true;
  }
};

TEST_F(DumpTest, ThePuzzleKeyDescribesTheStateAndEveryPiece) {
  ASSERT_TRUE(CortarCeldas(2, 3, 60));
  JuntarSeleccion(VISTA_MESA, 0, false);
  const DWORD i = PiezaDeVista(VISTA_MESA, 0);
  SoltarPieza(1, VISTA_MESA, i, POINT{12, 34});
  const std::string json = plat::automation::dump_json();
  for (const char* parte :
       {"\"puzzle\": {\"exists\": true, \"rows\": 2, \"columns\": 3, \"cell\": [60, 60], \"tab\": [19, 19], "
        "\"tile\": [98, 98], \"scale\": 1, \"die\": {\"rows\": 2, \"columns\": 2, \"id\": 5000}, "
        "\"picture\": \"C:\\\\VELMORA\\\\Image\\\\imagen.bmp\", \"elapsed\": 0, \"hints\": 0, \"finished\": false, "
        "\"clock_pending\": true, \"paused\": false, \"modified\": false",
        "\"views\": [{\"start\": 0, \"count\": 0}, {\"start\": 0, \"count\": 1}, {\"start\": 1, \"count\": 0}",
        "{\"start\": 1, \"count\": 5}]",
        "{\"view\": 1, \"pos\": 0, \"group\": 0, \"selected\": false, \"x\": 12, \"y\": 34}"}) {
    EXPECT_NE(json.find(parte), std::string::npos) << parte << "\n" << json;
  }
}

TEST_F(DumpTest, PercentAndScoreAreTheHonourRollsAndOnlyWithAPuzzle) {
  ASSERT_TRUE(CortarCeldas(2, 3, 60));
  JuntarSeleccion(VISTA_MESA, 0, false);
  SoltarPieza(1, VISTA_MESA, PiezaDeVista(VISTA_MESA, 0), POINT{12, 34});
  EXPECT_NE(plat::automation::dump_json().find("\"percent\": 0, \"score\": 0, \"views\""),
            std::string::npos);
  // All six in one group after 20 s with one hint: 100 x (6 - 1) x 6 x 10 / (20 div 7 + 1).
  Rendirse();
  // 20 div 7 is 2, so the divisor is 3 and the score 30000 / 3 = 10000.
  SegundosJuego = 20;
  HintsUsados = 1;
  const std::string json = plat::automation::dump_json();
  EXPECT_NE(json.find("\"percent\": 100, \"score\": 10000, \"views\""), std::string::npos) << json;
  // Without a puzzle both keys must be absent, not present with a zero.
  CerrarPuzzle(false);
  const std::string cerrado = plat::automation::dump_json();
  EXPECT_EQ(cerrado.find("\"percent\""), std::string::npos) << cerrado;
  EXPECT_EQ(cerrado.find("\"score\""), std::string::npos) << cerrado;
}

}  // namespace
}  // namespace puzzle_test
