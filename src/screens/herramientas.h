#pragma once
// The tool bar's services used by the rest of the program. Defined with the tool bar.

// The player completed the puzzle: the hint button is reset and the completion clip starts.
void NotificarFinPuzzle();
