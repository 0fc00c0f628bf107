#pragma once
// The title window's services used by the rest of the program: the game clock's text and the join
// sound. Defined with the title window.

#include "win32/types.h"

// The clock text becomes hours:minutes:seconds (the total is not shown).
void ActualizarConteoTimer(DWORD total, DWORD horas, DWORD minutos, DWORD segundos);
// Plays the click sound after two pieces were joined.
void NotificarPiezaPegada();
