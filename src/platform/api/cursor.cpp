// Cursors.

#include "win32/user.h"
#include "wm/CursorTable.h"

using namespace plat::wm;

HCURSOR SetCursor(HCURSOR cursor) { return CursorTable::instance().set_current(cursor); }

HCURSOR GetCursor() { return CursorTable::instance().current(); }

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) { return CursorTable::instance().load(instance, name); }
