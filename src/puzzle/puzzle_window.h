#pragma once
// CWNDPUZZLE: the window of every view (the table and the piece area of each box). Its mouse
// messages drive the drag, its paint copies the view's picture to the screen.

#include "win32/types.h"

extern HWND HwndPuzzle;  // the table view
extern HCURSOR CursorFlecha;
extern HCURSOR CursorEspera;
extern HCURSOR CursorBox;     // 245: a drag over a box button drops into that box
extern HCURSOR CursorTamano;  // 240 and 241: the selectors
extern HCURSOR CursorTamanoArrastre;

// Registers CWNDPUZZLE (own DC per window, arrow cursor, no background brush), then CWNDIMAGECANT,
// CWNDIMAGETAM and CWNDPREVLUPA; reports and answers false at the first that fails.
bool RegistrarPuzzle(HINSTANCE instance);
// Creates the table view in the main window (MosaicoPuzzle must have run), with the cursors and the
// floating preview.
void ShowPuzzle(HWND principal);
// Creates box view `box` (0 .. NUMBOXS - 1) in its box window, remembering its box button.
HWND ShowPuzzleBox(HWND box_window, int box, int x, int y, int ancho, int alto, HWND boton);

// SetCursor, unless the cursor was never loaded.
void MostrarCursor(HCURSOR cursor);
