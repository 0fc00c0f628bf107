#pragma once
// The game clock (whole seconds from the first grab, pausable, stopped at the finish), hints (one
// pair joined for the player, up to PORCENT_HINTS percent of the pieces), giving up (the assembled
// puzzle laid out on the table) and the percentage and score of the honour roll.

#include "win32/types.h"

// The clock stops counting at 99:59:59, the most its two hour digits show.
constexpr DWORD MAX_SEGUNDOS_JUEGO = 99 * 3600 + 59 * 60 + 59;

// The clock timer's callback, every 1000 ms.
void CALLBACK RelojPuzzle(HWND hwnd, UINT msg, UINT_PTR id, DWORD tiempo);
void IniciarReloj();
void PausePuzzleTimer();
void ResumePuzzleTimer();

// Pieces, percentage done and score; all 0 without a puzzle.
void InformacionPuzzle(int* piezas, int* porcentaje, int* puntuacion);
int LimiteHints();

// Finishes the puzzle and lays it out in the middle of the table.
void Rendirse();
// Joins one pair of neighbours on the table; false when no more hints are allowed.
bool Hint();
