#pragma once
// Volumes as percentages of the system mixer's faders: one open mixer for the program, lines by
// component type, the one control of a type on a line, and a fader's value as 0..100. Every call
// but AbrirMixer reports "se debe inicializar el mixer primero" when no AbrirMixer came before, and
// then goes on; calls on a mixer that failed to open or was closed fail.

#include "win32/mmsystem.h"

// Opens mixer device 0; with a window, the window gets MM_MIXM_CONTROL_CHANGE for every change of
// a control. True when the mixer opened.
bool AbrirMixer(HWND ventana);
bool CerrarMixer();
// The line of that component type; `idLinea` is 0 unless found.
bool BuscarIdComponente(DWORD tipo, DWORD& idLinea);
// The one control of type `tipo` on the line; `idControl` is meaningful only on success.
bool BuscarIdControl(DWORD idLinea, DWORD tipo, DWORD& idControl);
// A fader's value as a percentage; an empty range reads 50.
bool BuscarPorcentajeFader(DWORD idControl, int& porcentaje);
// Sets a fader to a percentage 0..100, on the fader's steps; anything else fails untouched.
bool CambiarPorcentajeFader(DWORD idControl, int porcentaje);
