#pragma once
// The player's helps on the table, offered twice: four small buttons of the tools panel (undo and
// redo above its first button, gather the edges and spread below its last) and the keys Ctrl+Z,
// Ctrl+Y, Ctrl+E and Ctrl+D on the main screen.

#include "win32/user.h"

constexpr int LADO_BOTON_AYUDA = 45;
constexpr int NUM_BOTONES_AYUDA = 4;
enum AyudaMesa { AYUDA_DESHACER = 0, AYUDA_REHACER = 1, AYUDA_BORDES = 2, AYUDA_ESPARCIR = 3 };

// The box the edge pieces go to: the one in front of the others among those open, else the first
// empty one, else the first.
int CajaParaBordes();
void Ayudar(AyudaMesa ayuda);

// A key of the main screen, while no window of its own is in front of it; true when it was one of
// the helps' keys.
bool AtajoAyudas(const MSG& msg);

// The panel's small buttons: created hidden in `panel` (of height `alto`, buttons at multiples of
// `unidad`), shown and hidden with the panel, and what a click on one does. Undo and redo are greyed
// and deaf while there is nothing to undo or redo (the history tells them, HistoriaCambiada).
void CrearBotonesAyuda(HWND panel, int alto, int unidad);
void MostrarBotonesAyuda(bool mostrar);
bool AccionAyuda(HWND boton);
void DestruirBotonesAyuda();
// Where button `ayuda` lies in a tools panel of height `alto` with button spacing `unidad`.
POINT LugarBotonAyuda(int ayuda, int alto, int unidad);
