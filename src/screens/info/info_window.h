#pragma once
// The picture-information windows: the index of the pictures (CWNDINFO) and one picture with its
// name and description (CWNDPREVIEWINFO), from which the information sheet is printed.
//
// The index shows five picture buttons a page; its first page is pictures 1 to 5, and the previous
// and next buttons turn to the pages of pictures 6 to 10 and 11 to 15.

#include "win32/types.h"

constexpr int NUM_BOTONES_INFO = 5;
constexpr int NUM_PAGINAS_INFO = 3;

// Registers CWNDPREVIEWINFO and CWNDINFO (own DC, arrow cursor, black background) and the print
// wait window's class.
bool RegistrarInfo(HINSTANCE instance);

// Opens the index, full screen, owned by `owner`.
void ShowInfo(HWND owner);

// Opens the information window of picture `indice` (0 for 1.bmp) read from `ruta`, owned by `owner`,
// which stays disabled while it shows. With `ofrecerFondo` its closing asks the wallpaper question,
// and so does a failure to open it. False when nothing could be opened.
bool ShowPreviewInfo(HWND owner, int indice, const char* ruta, bool ofrecerFondo);

// The picture number a file name stands for: its base name (without the extension) when it is all
// decimal digits, else 0.
int NumeroDeImagen(const char* nombre);
