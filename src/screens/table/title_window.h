#pragma once
// CWNDPAVONTITULO, the title strip: the 78-pixel band across the top of the main screen with the game
// clock and the new-game, about, minimise and quit buttons. Its class registration takes the engine's
// clock and join notices (puzzle/avisos.h).

#include <memory>

#include "util/control_dc.h"
#include "util/zr_string.h"
#include "win32/types.h"

constexpr int ALTO_TITULO = 78;

extern HWND HwndTituloPavon;
extern HWND HwndTituloNuevo;  // the new-game button
extern std::unique_ptr<ControlDC> TituloNuevoDc;  // its picture, 2060 + language index
// The clock text: empty until the engine first sets it.
extern String TextoTiempo;

// x of the clock text: ((screen width - 703) / 3) * 2 + 506.
int RelojX(int ancho_pantalla);
// x of the about button: (screen width - 703) / 3 + 316.
int AcercaX(int ancho_pantalla);

bool RegistrarTitulo(HINSTANCE instance);
void ShowTitulo(HWND principal);
// Starts the about program of the program folder through the shell, when the file is there.
void LanzarAcerca();
// Asks the background window to close, which ends the program.
void SalirPrograma();
