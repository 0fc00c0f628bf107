#pragma once
// CWNDIMGPREV, the picture preview: a puzzle picture as large as the screen allows, centred on a
// black full-screen window, until the player types a character or double-clicks. Keys that make no
// character (arrows, function keys) leave it open. Its owner stays disabled while it shows.

#include "win32/types.h"

// Registers CWNDIMGPREV (double clicks, arrow cursor, black background).
bool RegistrarImgPrev(HINSTANCE instance);
// Opens the preview of the picture at `ruta`; a picture that cannot be read, or memory that cannot
// be had, opens nothing and leaves the owner enabled.
void ShowImgPrev(HWND owner, const char* ruta);
