#include "screens/newgame/new_game_start.h"

#include "base/globals.h"
#include "base/resource.h"
#include "puzzle/puzzle_state.h"
#include "screens/common/message_window.h"
#include "screens/newgame/new_game_window.h"
#include "screens/saved/resume_game.h"
#include "win32/kernel.h"

bool NuevoJuegoGuardaPartida() { return GetPrivateProfileInt("Velmora", "KeepGame", 1, "Velmora.ini") != 0; }

void PedirNuevoJuego() {
  // A game that is finished, or unchanged since it was started, opened or saved, loses nothing.
  if (NuevoJuegoGuardaPartida() && PuzzleExiste() && !Terminado && Modificado)
    ShowMensaje(IDS_NUEVO_EN_PARTIDA, HwndPrincipal, ContestarNuevoJuego, false);
  else
    ContestarNuevoJuego(true);
}

void ContestarNuevoJuego(bool si) {
  if (!si) return;
  GuardarAntesDeNuevo();
  if (!NuevoJuegoGuardaPartida()) ResetPuzzle();
  ShowNew();
}
