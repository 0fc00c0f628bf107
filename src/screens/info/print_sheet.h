#pragma once
// The information sheet of a picture, printed on the default printer: the two banners across the
// top and the bottom of the page, the picture in five strips read straight from its file, the
// animal's name beside it and its description below. A wait window with five progress boxes shows
// while the page is drawn.

#include "win32/types.h"

// The print action of the information window `ventana` for picture `indice` (0 prints 1.bmp): opens
// the wait window over it, prints, and closes the wait window. Without a default printer, or with a
// picture that cannot be drawn, nothing is printed and nothing is said.
void ImprimirInfo(HWND ventana, int indice);
