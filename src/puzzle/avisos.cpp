#include "puzzle/avisos.h"

AvisosPuzzle& Avisos() {
  static AvisosPuzzle avisos;
  return avisos;
}

void ActualizarConteoTimer(DWORD total, DWORD horas, DWORD minutos, DWORD segundos) {
  if (Avisos().ConteoTimer) Avisos().ConteoTimer(total, horas, minutos, segundos);
}

void NotificarPiezaPegada() {
  if (Avisos().PiezaPegada) Avisos().PiezaPegada();
}

void NotificarFinPuzzle() {
  if (Avisos().FinPuzzle) Avisos().FinPuzzle();
}

void HistoriaCambiada() {
  if (Avisos().HistoriaCambiada) Avisos().HistoriaCambiada();
}
