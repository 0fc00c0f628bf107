#pragma once
// The wallpaper question that ends the information of a finished puzzle: asked over the background
// window; the answer may put the finished picture on the desktop, and in every case the honour roll
// is checked with the puzzle's score.

// Shows question 140 + language, owned by the background window; the answer goes to ContestarFondo.
void PreguntarFondo();

// The answer of the wallpaper question.
void ContestarFondo(bool si);
