#include "puzzle/avisos.h"

AvisosPuzzle& AvisosDelMotor() {
  static AvisosPuzzle avisos;
  return avisos;
}

void ActualizarConteoTimer(DWORD total, DWORD horas, DWORD minutos, DWORD segundos) {
  if (AvisosDelMotor().ConteoTimer) AvisosDelMotor().ConteoTimer(total, horas, minutos, segundos);
}

void NotificarPiezaPegada() {
  if (AvisosDelMotor().PiezaPegada) AvisosDelMotor().PiezaPegada();
}

void NotificarFinPuzzle() {
  if (AvisosDelMotor().FinPuzzle) AvisosDelMotor().FinPuzzle();
}

void HistoriaCambiada() {
  if (AvisosDelMotor().HistoriaCambiada) AvisosDelMotor().HistoriaCambiada();
}
