#pragma once
// CWNDVIDEO: the clips, full screen on black, in three modes.
//   2  Video\2.avi at start-up, before the background window, which it creates when it ends;
//   1  Video\1.avi when a puzzle is finished, followed by the finished picture's information;
//   0  Video\0.avi in a decorative frame (archive picture 166) with close, play-again and web-site
//      buttons, opened from the options panel.
// In modes 1 and 2 the clip's end, a character or a release of the left button ends it; keys that
// type nothing (arrows, function keys) do not. A clip that cannot be opened or played never blocks:
// the window is not created and the mode's next step follows at once.

#include "win32/types.h"

bool RegistrarVideo(HINSTANCE instance);
// What the intro's end builds: the main screen (its registration names it).
void CrearTrasIntro(HWND (*crear_principal)(HINSTANCE instance));
void PlayVideo(int modo);

// Mode 1's next step for the finished picture at `ruta`: its information window with the wallpaper
// offer, when the file's base name is its number and that picture has its name and description;
// otherwise straight to the wallpaper question, so that the honour roll is still checked.
void MostrarInfoCompletada(const char* ruta);
// The information index of a picture file ("12.bmp" -> 11): the whole base name in decimal digits,
// within the pictures whose strings exist; -1 otherwise.
int IndiceInfoDeRuta(const char* ruta);

// The current clip for the automation dump: its mode (-1 without a clip window) and device.
int ModoVideo();
UINT DispositivoVideo();
