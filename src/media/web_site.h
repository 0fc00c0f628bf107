#pragma once
// The maker's web site, opened from the framed clip: the address the build was configured with
// (VELMORA_WEB_SITE), or the player's own in key "Web" of section "Velmora" of Velmora.ini. Only an
// http:// or https:// address of printable ASCII without spaces is ever opened: a bad address in the
// file opens nothing. It reaches the desktop's opener as one argument, never through a shell.

#include <string>

#include "win32/types.h"

// Whether `direccion` may be opened: http:// or https:// followed by a host, no space, control or
// non-ASCII byte, shorter than MAX_PATH.
bool DireccionWebValida(const char* direccion);
// The address to open: the file's when it names one, else the built-in one.
std::string DireccionWeb();
// Asks the shell to open the address, `padre` as the parent; false when it is not valid or could
// not be opened.
bool AbrirSitioWeb(HWND padre);
