#pragma once
// Undo and redo of the player's steps on the table and the boxes: a drop (with the join it makes), a
// hint's join, a move between views, a gathering of the edge pieces, a spread. Each step keeps a
// copy of the piece records and the view lists as they were just before it; going back or forth
// puts a copy in place through the engine, so every view that changed is recomposed and the boxes'
// frames and buttons hear when a view fills or empties. The clock and the hint count are never
// rewound. A new game, a load and a finish (given up or completed) start a new history.
//
// The history is bounded by memory: HISTORIA_MAX_BYTES of copies in all (about 1 400 steps of the
// largest puzzle, many more of smaller ones); past that the oldest step is forgotten.

#include <cstddef>
#include <memory>

constexpr std::size_t HISTORIA_MAX_BYTES = 32u << 20;

// Copies the state as it is now, before a step that may or may not happen (a press that may end in
// a drop or in a cancel). A later one replaces it.
void PrepararPaso();
// The step happened: the copy of PrepararPaso becomes the last step to undo when the state differs
// from it, and the redo steps are forgotten. Without a prepared copy nothing happens.
void ConfirmarPaso();

// Back one step or forth one undone step; false when there is none (or no puzzle, or a drag runs).
bool Deshacer();
bool Rehacer();
bool PuedeDeshacer();
bool PuedeRehacer();

void BorrarHistoria();

// A game's whole history, taken out while the game is put aside (puzzle/partida_aparte.h) and put
// back with it; the engine's history is then empty.
struct HistoriaGuardada;
struct SoltarHistoriaGuardada {
  void operator()(HistoriaGuardada* h) const;
};
using HistoriaAparte = std::unique_ptr<HistoriaGuardada, SoltarHistoriaGuardada>;
HistoriaAparte SacarHistoria();
// Replaces the history by `h` (none: an empty one).
void DevolverHistoria(HistoriaAparte h);
// Bytes the history holds now.
std::size_t BytesHistoria();

