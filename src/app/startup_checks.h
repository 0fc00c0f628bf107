#pragma once
// What start-up needs before it can show the player anything: the resource archive with its
// pictures, and at least one puzzle picture the game can open. Each fault is one sentence in the
// interface language, shown in the start-up error dialog and written to the standard error stream,
// and the program ends with a non-zero exit code.

#include "win32/types.h"

// The string id of the first fault (its language variant), or 0 when the game can start. The
// archive must already have been opened.
UINT ErrorDeArchivos();

// The start-up error dialog with string `texto`; the same sentence goes to stderr. Closing the
// dialog ends the program with EXIT_ERROR_ARRANQUE.
void MostrarError(HINSTANCE instancia, UINT texto);

constexpr int EXIT_ERROR_ARRANQUE = 1;
