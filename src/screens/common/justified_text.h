#pragma once
// The program's word-wrapping text routine, shared by the message window, printing and the picture
// information windows. Lines are filled word by word inside `ancho`; a line of three words or more
// that a paragraph goes on after is stretched with the DC's text justification; a line feed ends a
// paragraph and starts a new line (at its start, an empty line one space high). Nothing is clipped: a text taller than the area is reported and drawn
// beyond it.

#include "win32/types.h"

void DibujarTextoJustificado(HDC dc, const char* texto, const char* fuente, int peso, int altoFuente, COLORREF color,
                             bool sombra, COLORREF colorSombra, int desplazamiento, int x, int y, int ancho,
                             int alto);
