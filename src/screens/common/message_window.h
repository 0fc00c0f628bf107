#pragma once
// The message window (CWNDMENSAJE): every question and notice to the player. A framed pop-up centred
// on the screen with a string-table text in the current language, an OK button, a Cancel button when
// the caller waits for an answer and, on request, a one-line input box of at most 23 characters.
// Enter answers OK and Escape Cancel, from the input box too (through the key preview). The player
// may drag it by its body. The answer reaches the caller's callback about 45 ms after the window is
// gone, once the owner has been enabled again. One message window at a time.

#include "util/zr_string.h"
#include "win32/types.h"

using RespuestaMensaje = void (*)(bool aceptado);

// Text id base: the current language index is added here. `owner` (may be none) stays disabled while
// the window shows.
void ShowMensaje(int idTexto, HWND owner, RespuestaMensaje callback, bool conInput);

// The input box's text once the window is destroyed; read by the callback.
extern String MsgInput;

// Registers CWNDMENSAJE (own DC, arrow cursor, no background brush).
bool RegistrarMensaje(HINSTANCE instance);
