#pragma once
// The puzzle's part of the automation dump: the "puzzle" key with the grid, the sizes, the die,
// the game flags, the views and every piece.

// Registers the provider with the automation dump; start-up calls it once.
void InstalarDumpPuzzle();
