// For programs that link the puzzle engine without the screens (the benchmarks, the saved-puzzle
// fuzz target, the new-game tests): what the engine calls on the screens does nothing here.

#include "win32/types.h"

void ActualizarConteoTimer(DWORD, DWORD, DWORD, DWORD) {}
void NotificarPiezaPegada() {}
void NotificarFinPuzzle() {}
bool RegistrarLupa(HINSTANCE) { return true; }
void ShowLupa(HWND) {}
void ActualizarLupa() {}
void HistoriaCambiada() {}
