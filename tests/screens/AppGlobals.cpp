// The program-wide values the screens read, as the program defines them.
#include "screens/app_globals.h"
#include "win32/gdi.h"

int Idioma = 1;
char FontName[LF_FACESIZE] = "";
COLORREF FontColor = RGB(0, 0, 0);
