#pragma once
// The main screen's part of the automation dump: the language, the clock text, the hint button's
// state, the two bar panels and the six boxes.

// Registers the provider with the automation dump; start-up calls it once.
void InstalarDumpPantalla();
