#pragma once
// What the engine tells the screens: the clock's new text, a join, a finished puzzle, a change of
// what there is to undo or redo. The screens that show these register their handlers as their
// classes are registered; a notice nobody registered for goes nowhere (the engine's own tests and
// the benchmarks run without screens).

#include "win32/types.h"

struct AvisosPuzzle {
  // The clock text becomes hours:minutes:seconds (the total is not shown).
  void (*ConteoTimer)(DWORD total, DWORD horas, DWORD minutos, DWORD segundos) = nullptr;
  // Two pieces were joined: the click sound.
  void (*PiezaPegada)() = nullptr;
  // The player completed the puzzle: the hint button is reset and the completion clip starts.
  void (*FinPuzzle)() = nullptr;
  // A step was kept, undone or redone, or the history was cleared.
  void (*HistoriaCambiada)() = nullptr;
};

// The handlers the engine calls; the screens fill in theirs.
AvisosPuzzle& AvisosDelMotor();

void ActualizarConteoTimer(DWORD total, DWORD horas, DWORD minutos, DWORD segundos);
void NotificarPiezaPegada();
void NotificarFinPuzzle();
void HistoriaCambiada();
