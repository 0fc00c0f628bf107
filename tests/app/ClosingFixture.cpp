/*
 * Keeps the program's writes out of the run folder and brings a small puzzle straight to its end
 * through the program's own globals.
 */
#include "ClosingFixture.h"

#include "kernel/PathMapper.h"
#include "puzzle/picar.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/reloj.h"

namespace app_test {

void ClosingTest::TearDown() {
  // The setting outlives the fixture object, so it is undone for later tests.
  plat::set_program_folder_read_only_for_testing(false);
  AppTest::TearDown();
}

void ClosingTest::Aislar() { plat::set_program_folder_read_only_for_testing(true); }

void ClosingTest::Terminar(unsigned segundos, bool por_el_jugador) {
  ResetPuzzle();
  ASSERT_TRUE(ilActual.OpenImageFile("C:\\VELMORA\\Image\\1.bmp"));
  NumFilas = 2;
  NumColumnas = 3;
  Escala = 0.5;
  ASSERT_TRUE(NuevoPuzzle(2, 2, 5000));
  SegundosJuego = segundos;
  ResueltoJugando = por_el_jugador;
  Rendirse();
}

}  // namespace app_test
