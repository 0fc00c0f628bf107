#pragma once
// The wallpaper question that ends the information of a finished puzzle: asked over the background
// window; a yes puts the finished picture, fitted to the screen, on the desktop as Velmora.bmp in the
// Windows folder, not tiled; whatever the answer, the honour roll is checked with the puzzle's score.

// Shows question 140 + language, owned by the background window; the answer goes to ContestarFondo.
void PreguntarFondo();

// The answer of the wallpaper question.
void ContestarFondo(bool si);

// The wallpaper file, the Windows folder followed by "\Velmora.bmp"; false when it does not fit.
bool RutaFondo(char* ruta, unsigned tam);

// Writes the file and points the desktop at it; when the file cannot be written whole, no setting
// of the desktop or the registry changes.
void PonerFondo();

// The engine's current picture fitted to the screen (the width filling it unless the height would
// overflow), as a BMP file written whole at `nombre`; false when nothing was written.
bool EscribirFondo(const char* nombre);
