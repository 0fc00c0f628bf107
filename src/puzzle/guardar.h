#pragma once
// The game in progress to and from a saved-puzzle file (layout in puzzle_file.h), and the table
// picture a saved file carries, for the file window. A file is read and checked whole before the game
// in progress is touched: a refused file leaves it as it was.

#include "util/himage.h"
#include "win32/types.h"

enum class MotivoRechazo {
  Ninguno,
  NoSeAbre,    // the file is not there or cannot be read
  Danado,      // not a file we wrote, or its parts do not agree
  SinImagen,   // its picture has been moved or deleted, or cannot be read
};

// Writes the game in progress to `ruta` whole or not at all; with `con_preview` the table picture
// goes with it (the file window always asks for it). On success the game counts as not modified.
// Without a puzzle nothing is written and the result is false.
bool GuardarPuzzle(const char* ruta, bool con_preview);
// The same file, leaving the modified flag as it is: the resume file.
bool EscribirPuzzle(const char* ruta);

// Replaces the game in progress by the one in the file. `mas_hints` tells whether the hint button
// may stay enabled. A refused file (false, with the reason when asked for) leaves the current game;
// only a failure after the check (no memory for the cut) leaves no game.
bool AbrirPuzzle(const char* ruta, bool* mas_hints, MotivoRechazo* motivo = nullptr);
// Whether AbrirPuzzle would take the file, without touching the game.
MotivoRechazo ComprobarPuzzle(const char* ruta);

// The table picture of a saved file as a 16-bit HIMAGE block (global memory, owned by the caller),
// or none when the file cannot be read or is not one of ours.
HIMAGE GetThumbnailImage(const char* ruta);
