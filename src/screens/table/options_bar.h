#pragma once
// The options bar (CWNDBARRAOPC) along the bottom edge, and the options panel (CWNDOPCIONES) that
// slides up over it when the pointer touches it: the table-texture chooser, help, open a saved game,
// the floating preview, save the game, quit, the language window. The mirror image of the tool bar.

#include <memory>

#include "util/control_dc.h"
#include "win32/types.h"

constexpr int ALTO_BARRA_OPC = 25;
constexpr int ALTO_OPCIONES = 103;

extern HWND HwndBarrOpc;
extern HWND HwndOpciones;
// The bar's label and its picture, 2120 + language index (the language window reloads it).
extern HWND HwndEtiquetaBarrOpc;
extern std::unique_ptr<ControlDC> EtiquetaBarrOpcDc;
extern std::unique_ptr<ControlDC> AyudaDc;
extern std::unique_ptr<ControlDC> PreviewDc;
extern std::unique_ptr<ControlDC> SalirDc;
extern bool OpcionesAbierto;

// x of button k (1 help, 2 preview, 3 quit) in the panel: k * screen width / 4 - 35.
int BotonOpcionesX(int ancho_pantalla, int k);
// x of the texture button, left of help: screen width / 8 - 35.
int BotonMosaicoX(int ancho_pantalla);
// x of the open (3) and save (5) buttons, either side of the preview: octavo x screen width / 8 - 35.
int BotonArchivoX(int ancho_pantalla, int octavo);
// x of the language button, right of quit: 7 * screen width / 8 - 35.
int BotonIdiomaX(int ancho_pantalla);

bool RegistrarBarraOpc(HINSTANCE instance);
bool RegistrarOpciones(HINSTANCE instance);
void ShowBarraOpc(HWND parent);
void ShowOpciones(HWND parent);
// Slides the panel up, unless it is open already.
void IniciarSalidaBarraOpc();
