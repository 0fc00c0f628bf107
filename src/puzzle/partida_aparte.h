#pragma once
// The game in progress put aside while the player prepares another one in the new-game window: its
// picture, cut, records, view lists, clock, hints, flags and undo history leave the engine, which is
// then empty (the selectors work on the picture being chosen), and come back as they were when the
// player cancels. Only one game is put aside at a time.

// Puts the game in progress aside and empties the engine (ResetPuzzle); without a puzzle it only
// empties it. A game put aside before is forgotten.
void ApartarPartida();
bool HayPartidaAparte();
// The picture file of the game put aside, or null.
const char* ImagenPartidaAparte();
// The game put aside replaces the (empty) engine: cut again from its picture, every view repainted,
// the boxes' frames told which views hold pieces, the clock shown and running if it ran. False when
// there is none, when a puzzle exists, or when its picture can no longer be cut (the game is then
// forgotten and the engine stays empty).
bool DevolverPartida();
void OlvidarPartidaAparte();
