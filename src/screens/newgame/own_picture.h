#pragma once
// The player's own pictures: a photo chosen with the desktop's file chooser, decoded whatever its
// format straight at the largest size a puzzle on this screen can use (twice the table, proportions
// kept, never enlarged), and kept as a 24-bit picture in the program's Image folder (the player's
// data folder, for an installed copy), where the new-game window lists it after the shipped pictures. The shipped pictures have decimal names; the player's
// never do, so the completion goes past the information window for them.

#include "win32/types.h"

// Asks for a picture and stores it; true with its file name (extension included) in `nombre`.
// Cancelling says nothing; every other failure tells the player in one sentence, and nothing is
// stored.
// `mesa` is the table's size.
bool AgregarImagenPropia(HWND owner, POINT mesa, char* nombre, int tam);

// Whether the picture list's entry `nombre` is one of the player's own.
bool EsImagenPropia(const char* nombre);

// Deletes one of the player's own pictures.
bool QuitarImagenPropia(const char* nombre);
