#pragma once
// The program-wide values of the main screen: the background window, the screen size, the
// language and the shared face name and colours.

#include "win32/types.h"

// The background window (the "main window"): owner of the boxes and of the full-screen screens.
extern HWND HwndPrincipal;
// Screen width and height, read when the program starts (WinMain).
extern POINT ScreenTam;
// 0 Spanish, 1 English, 2 Portuguese, 3 Italian, 4 French, 5 German; texts are base + Idioma.
extern int Idioma;

// The face name and colours that text controls, fonts and frames take. Nothing assigns them: the
// face is the system's default and the colours are black, except the highlight of a chosen entry.
extern char FontName[32];
extern COLORREF FontColor;
extern COLORREF FontColorResalt;
extern COLORREF LineLight;
extern COLORREF LineDark;
