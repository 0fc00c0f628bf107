#pragma once
// The honour roll (CWNDHONOR): the ten best scores with their players' names, full screen over the
// background window, whose tool bar opens it to look at the list. After a finished puzzle whose score
// earns a place, it opens by itself and the message window asks for the name over it; the new entry
// shows in its row at once and goes to Records.zrr. Its buttons clear the list and close it.

#include "win32/types.h"

// Disables the background window and opens the honour roll (one at a time); its window.
HWND ShowHonor();
// Once the closing questions of a finished puzzle are answered: when its score earns a place, the
// honour roll opens and asks for the player's name. Only a puzzle the player completed himself earns
// one: giving up, or a finished game taken from a file, does not.
void VerificarNuevaPuntuacion();
// The name prompt's answer: on OK the typed name (MsgInput) takes the place found, and the list is
// written.
void RegistrarNombre(bool aceptado);
// Registers CWNDHONOR (own DC, arrow cursor, black background, no icon or menu).
bool RegistrarHonor(HINSTANCE instance);
