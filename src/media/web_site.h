#pragma once
// The maker's web site, opened from the framed clip: the address the build was configured with
// (VELMORA_WEB_SITE). Only an http:// or https:// address made of printable ASCII without spaces is
// ever opened, and it reaches the desktop's opener as one argument, never through a shell.

#include "win32/types.h"

// Whether `direccion` may be opened: http:// or https:// followed by a host, no space, control or
// non-ASCII byte, shorter than MAX_PATH.
bool DireccionWebValida(const char* direccion);
// The address to open.
const char* DireccionWeb();
// Asks the shell to open the address, `padre` as the parent; false when it could not.
bool AbrirSitioWeb(HWND padre);
