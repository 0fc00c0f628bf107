#pragma once
// CWNDCAMBIOIDIOMA, the language window: a movable pop-up of the music window's look listing the six
// interface languages one below the other, the pending choice in the highlight colour. OK with a
// different choice applies it at once to the pictures of the screens that stay open (the new-game
// button, the two bars' labels, the floating preview's caption) and keeps it in the settings file;
// every window built afterwards speaks it. The options panel opens it.

#include "win32/types.h"

extern HWND HwndCambioIdioma;

// Registers CWNDCAMBIOIDIOMA (own DC, arrow cursor, no background brush).
bool RegistrarCambioIdioma(HINSTANCE instance);
// Hides the boxes and the floating preview and opens the window centred on the screen, owned by the
// background window, which stays disabled while it is open.
void ShowCambioIdioma();
// Makes `idioma` the interface language of the open screens and writes it to the settings file.
void AplicarIdioma(int idioma);
