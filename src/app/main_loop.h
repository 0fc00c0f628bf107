#pragma once
// The program's one message loop, and its key preview: a character typed into a child window is first
// offered to the child's parent as WM_ZRKEYPREVIEW, and a parent that takes it (answers non-zero)
// keeps it from the child.

#include "win32/user.h"

// True when `msg` is a character for a child window and its parent took it.
bool OfrecerAlPadre(const MSG& msg);

// Runs until the quit message; every dispatched message is followed by all pending repaints. Returns
// the quit message's code. `atajos`, when given, sees each message first and keeps the ones it takes
// (the program's keyboard shortcuts).
int BucleMensajes(bool (*atajos)(const MSG&) = nullptr);
