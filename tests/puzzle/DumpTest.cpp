// The puzzle's part of the automation dump.

#include "PuzzleFixture.h"
#include "automation/Dump.h"
#include "puzzle/puzzle_dump.h"

namespace puzzle_test {
namespace {

class DumpTest : public PuzzleTest {};

TEST_F(DumpTest, ThePuzzleKeyDescribesTheStateAndEveryPiece) {
  static bool instalado = false;
  if (!instalado) InstalarDumpPuzzle();
  instalado = true;
  ASSERT_TRUE(CortarCeldas(2, 3, 60));
  JuntarSeleccion(VISTA_MESA, 0, false);
  const DWORD i = PiezaDeVista(VISTA_MESA, 0);
  SoltarPieza(1, VISTA_MESA, i, POINT{12, 34});
  const std::string json = plat::automation::dump_json();
  for (const char* parte :
       {"\"puzzle\": {\"exists\": true, \"rows\": 2, \"columns\": 3, \"cell\": [60, 60], \"tab\": [19, 19], "
        "\"tile\": [98, 98], \"scale\": 1, \"die\": {\"rows\": 2, \"columns\": 2, \"id\": 5000}, "
        "\"picture\": \"C:\\\\VELMORA\\\\imagen.bmp\", \"elapsed\": 0, \"hints\": 0, \"finished\": false, "
        "\"clock_pending\": true, \"paused\": false, \"modified\": false",
        "\"views\": [{\"start\": 0, \"count\": 0}, {\"start\": 0, \"count\": 1}, {\"start\": 1, \"count\": 0}",
        "{\"start\": 1, \"count\": 5}]",
        "{\"view\": 1, \"pos\": 0, \"group\": 0, \"selected\": false, \"x\": 12, \"y\": 34}"}) {
    EXPECT_NE(json.find(parte), std::string::npos) << parte << "\n" << json;
  }
}

}  // namespace
}  // namespace puzzle_test
