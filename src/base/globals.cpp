#include "base/globals.h"

#include "win32/gdi.h"

HWND HwndPrincipal = nullptr;
POINT ScreenTam{0, 0};
int Idioma = 1;

char FontName[32] = "";
COLORREF FontColor = RGB(0, 0, 0);
COLORREF FontColorResalt = RGB(160, 16, 16);
COLORREF LineLight = RGB(0, 0, 0);
COLORREF LineDark = RGB(0, 0, 0);
