#pragma once
// The picture-information windows: the index of the pictures (CWNDINFO) and one picture with its
// name and description (CWNDPREVIEWINFO), from which the information sheet is printed.

#include "win32/types.h"

// Opens the information window of picture `indice` (0 for 1.bmp) read from `ruta`, owned by `owner`.
// With `ofrecerFondo` its closing asks the wallpaper question. False when nothing could be opened.
bool ShowPreviewInfo(HWND owner, int indice, const char* ruta, bool ofrecerFondo);
