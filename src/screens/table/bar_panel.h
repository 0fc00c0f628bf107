#pragma once
// What the tool bar and the options bar share: each is a thin textured bar whose panel slides out
// when the pointer touches it, shows its animated buttons, and is closed by a 100 ms watch as soon
// as the pointer has left it.

#include <memory>

#include "util/control_dc.h"
#include "win32/types.h"
#include "win32/user.h"

constexpr UINT_PTR ID_VIGILANCIA = 1;
constexpr UINT INTERVALO_VIGILANCIA = 100;

// A hidden ten-frame animated button at (x, y) of `panel` showing archive strip `id` (loaded into
// `tira`).
HWND CrearBotonPanel(HWND panel, int x, int y, std::unique_ptr<ControlDC>& tira, DWORD id);
// The disabled look of such a button: archive strip `id` in greys, loaded into `gris`.
void CargarTiraGris(std::unique_ptr<ControlDC>& gris, DWORD id);
// Enables a panel button or disables it. Disabled, it shows the closed frame of `gris` and answers
// neither the pointer nor clicks (no sound, no notification); enabled again, it shows its own strip
// `tira`, closed. Nothing changes when it already is so.
void HabilitarBotonPanel(HWND boton, bool habilitado, HIMAGE tira, HIMAGE gris);
// A visible single-frame label at (x, y) of `barra` showing archive picture `id` (loaded into `tira`).
HWND CrearEtiquetaBarra(HWND barra, int x, int y, std::unique_ptr<ControlDC>& tira, DWORD id);
// Shows (without activation) or hides the panel's buttons; no move, no size, no Z-order change.
void MostrarBotones(const HWND* botones, int n, bool mostrar);
void MostrarVentana(HWND hwnd, bool mostrar);
// The pointer lies in (0, 0)-(ancho, alto) of `hwnd`'s client area, edges included.
bool PunteroDentro(HWND hwnd, int ancho, int alto);

// The window procedures of a bar and of its panel; each bar names what differs.
struct Barra {
  void (*Crear)(HWND barra);
  void (*Pintar)(HWND barra);
  void (*Abrir)();  // the pointer touched the bar or its label: the panel slides out
  HWND* Etiqueta;
  std::unique_ptr<ControlDC>* EtiquetaDc;
};
LRESULT ProcBarra(const Barra& barra, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

struct Panel {
  void (*Crear)(HWND panel);
  void (*Pintar)(HWND panel);
  void (*Vigilar)(HWND panel);  // the watch timer: closes the panel once the pointer has left it
  void (*Accion)(HWND boton);   // an animated button was clicked
  void (*Destruir)();
};
LRESULT ProcPanel(const Panel& panel, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
