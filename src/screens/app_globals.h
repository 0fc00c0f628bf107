#pragma once
// Program-wide values the screens read, defined once by the program (its start-up sets the language;
// nothing assigns the face or the colour, so text takes the system's default face, in black).

#include "win32/types.h"

extern int Idioma;          // language index 0..5, added to string and title ids
extern char FontName[];     // face name of the interface's texts
extern COLORREF FontColor;  // their colour
