#pragma once
// CWNDMUSICA, the music window: a small movable pop-up over the background window with two
// vertical volume slides (the master volume and the sounds' volume, through the mixer), five track
// selectors (the current one in the selected colour; choosing one plays it at once and remembers
// it), OK, which closes the window and keeps the music, and Cancel, which also stops the music.
// The slides follow changes made outside the program, except while one is held.

#include "win32/types.h"

// Class CWNDMUSICA: own device context, arrow cursor, no background brush.
bool RegistrarMusica(HINSTANCE instance);
// Hides the boxes and the floating preview, disables `owner` and opens the window centred on the
// screen, owned by `owner`.
void ShowMusica(HWND owner);

extern HWND HwndMusica;  // the open music window, or null
