#pragma once
// The picture-size and piece-count selectors of the new-game window. Both work straight on the
// puzzle state (Escala, NumFilas, NumColumnas): this file holds the ranges, the conversions between
// the window's scroll positions and those values, and the two selector windows
// (CWNDIMAGETAM: the picture over a miniature of the table; CWNDIMAGECANT: the picture with its
// grid). Counts are computed from the scaled picture W = width x Escala, H = height x Escala.
//
// The ranges never collapse: the scale range is kept non-empty and the count range keeps at least
// one step even for pictures too elongated for the table, so no conversion divides by zero.

#include <memory>

#include "util/himage.h"
#include "win32/gdi.h"
#include "win32/types.h"

// Where the new-game window keeps the selectors' 250 x 160 area.
constexpr int CONFIGTAM_POSX = 115;
constexpr int CONFIGTAM_POSY = 61;
constexpr int CONFIGTAM_TAMX = 250;
constexpr int CONFIGTAM_TAMY = 160;
constexpr int CONFIGCANT_POSX = 115;
constexpr int CONFIGCANT_POSY = 61;
constexpr int CONFIGCANT_TAMX = 250;
constexpr int CONFIGCANT_TAMY = 160;

// The smallest scale makes the picture's smaller side this many table pixels.
constexpr double LADO_MINIMO = 135.0;

// A selector's picture: the 1064-byte header block (header and colour table) and its rows.
struct ImagenSelector {
  std::unique_ptr<BYTE[]> Info;
  std::unique_ptr<BYTE[]> Pixeles;
  BITMAPINFOHEADER* Header() const { return reinterpret_cast<BITMAPINFOHEADER*>(Info.get()); }
};

extern double EscalaAjuste;  // the largest scale at which the whole picture fits on the table
extern double EscalaMinima;  // the picture's smaller side becomes 135 table pixels
extern double FactorPreview;  // table pixels to size-selector pixels
extern POINT TamImageTam;     // the size selector's window size
extern ImagenSelector ImagenTam;
extern ImagenSelector ImagenCant;
extern POINT OffsetCant;  // where the count picture sits in the 250 x 160 window
extern int TamPieza;      // nominal side of a piece, MINTAMPIEZA .. MAXTAMPIEZA
extern int MinFilas;
extern int MinColumnas;
extern int PasosCantidad;  // piece-count positions beyond position 0
extern double PasoFilas;
extern double PasoColumnas;
extern HWND HwndImageTam;
extern HWND HwndImageCant;
extern HIMAGE FondoImageCant;  // the new-game window's background, shown around the count picture

// Prepares both selectors for the picture just loaded into ilActual.
void MenuNuevoActualizarImagen();
// The count range for the current scale; rows and columns become the largest counts.
void MenuNuevoRangoCantidad();
int MenuNuevoScrollTamGetValue();
void MenuNuevoScrollTamSetValue(int porcentaje);
void MenuNuevoStretchSugerido();
void MenuNuevoTamanoNatural();
int MenuNuevoScrollCantidadGetMax();
int MenuNuevoScrollCantidadGetValue();
void MenuNuevoScrollCantidadSetValue(int posicion);
// What the choice gives on the table: the scale in percent of the picture's own size and the scaled
// picture in table pixels (both truncated, as the cut truncates); 0 and (0, 0) without a picture.
int MenuNuevoPorcentaje();
POINT MenuNuevoTamEscalado();

// The selector windows, children of the new-game window, created hidden.
HWND ShowImageTam(HWND parent);
HWND ShowImageCant(HWND parent, HIMAGE fondo);

// Registers CWNDIMAGECANT and CWNDIMAGETAM (no class style, cursor 240, no background brush).
bool RegistrarSelectores(HINSTANCE instance);

LRESULT CALLBACK ImageTamWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK ImageCantWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// Shared by the two windows: whether ilActual holds a picture, and the parent notice after a drag.
bool SelectorConImagen();
void NotificarSelector(HWND selector);
