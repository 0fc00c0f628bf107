#pragma once
// CWNDNEW, the new-game window: a movable pop-up of the game's own look where the player picks a
// picture of the Image folder (five thumbnails, CWNDPREVFS), its size on the table, the number of
// pieces and one of three piece shapes, on four tabs down its left edge. The picture, its scale and
// the counts live in the puzzle engine (puzzle/menu_nuevo.h); only the shape is this window's own.
// OK cuts the puzzle with die 5000 + shape. Opening the window puts the game in progress aside
// (puzzle/partida_aparte.h) and closing it without a new puzzle gives it back; with the setting of
// screens/new_game_start.h off, opening discards it, whether or not the player then presses OK.

#include <memory>

#include "util/control_dc.h"
#include "util/file_manager.h"
#include "win32/types.h"

constexpr int NUM_PREVIEW_FS = 5;
constexpr int NUM_PIEZAS = 3;
constexpr int ID_PESTANA = 300;  // tab button i; thumbnail i carries 300 + i as well
constexpr int ID_FORMA = 200;    // shape button i

extern HWND HwndNew;
extern int ImagenSeleccionada;  // 0 .. NUM_PREVIEW_FS - 1
extern int PestanaActual;       // 0 pictures, 1 size, 2 pieces, 3 shape
extern int FormaPieza;          // 0 .. NUM_PIEZAS - 1; the die is 5000 + FormaPieza
extern FileManager ListaImagenes;
extern HWND HwndMiniatura[NUM_PREVIEW_FS];
// The window's background (archive picture 224 with the tab's title drawn in); the thumbnails
// and texts show the part under themselves.
extern std::unique_ptr<ControlDC> FondoNewDc;

// Registers CWNDPREVFS (double clicks, four pointer-sized slots, arrow cursor) and CWNDNEW (own
// DC, arrow cursor); neither has a background brush.
bool RegistrarNew(HINSTANCE instance);
// Hides the boxes and the floating preview and opens the window, centred, owned by the background
// window, which stays disabled while it is open.
void ShowNew();

// Name `indice` of the picture list as a full path (AppPath + "Image\" + name) in `ruta`.
void RutaImagen(int indice, char* ruta, int tam);
// Loads the selected picture as the engine's current picture and refreshes the selectors, the
// scrolls and the value texts.
void AplicarImagenSeleccionada();

LRESULT CALLBACK NewWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
