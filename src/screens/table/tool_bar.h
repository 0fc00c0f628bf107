#pragma once
// The tool bar (CWNDBARRAHER) along the left edge under the title strip, and the tools panel
// (CWNDHerramientas) that slides out over it from the left when the pointer touches it: give up,
// hint, music window, honour roll. The panel's class registration takes the engine's notice of a
// finished puzzle (puzzle/avisos.h).

#include <memory>

#include "util/control_dc.h"
#include "win32/types.h"

constexpr int ANCHO_BARRA_HER = 25;
constexpr int ANCHO_HERRAMIENTAS = 98;

extern HWND HwndBarrHer;
extern HWND HwndHerramientas;
extern HWND HwndHint;
// The bar's label and its picture, 2110 + language index (the language window reloads it).
extern HWND HwndEtiquetaBarrHer;
extern std::unique_ptr<ControlDC> EtiquetaBarrHerDc;
extern bool HerramientasAbierto;

// The panel's button spacing: (screen height - 78) * 0.2, truncated.
int UnidadHerramientas(int alto_pantalla);

bool RegistrarBarraHer(HINSTANCE instance);
bool RegistrarHerramientas(HINSTANCE instance);
void ShowBarraHer(HWND parent);
void ShowHerramientas(HWND parent);
// Slides the panel out, unless it is open already.
void IniciarSalidaBarraHer();
