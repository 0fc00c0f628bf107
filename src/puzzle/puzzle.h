#pragma once
// The puzzle engine: the current picture cut into pieces with a die, the seven views in which the
// pieces lie (the six boxes 0..5 and the table 6), dragging, dropping and joining, the clock, hints,
// the score and the puzzle windows. A screen that needs most of it includes this header; one that
// needs a single part (the clock, the file, the selectors) includes that part's.
//
// Everything runs on the user-interface thread; the state is process-wide (puzzle_state.h).

#include "puzzle/arrastre.h"
#include "puzzle/picar.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/puzzle_window.h"
#include "puzzle/relieve.h"
#include "puzzle/reloj.h"
#include "puzzle/soltar.h"
#include "puzzle/vistas.h"
