#pragma once
// Modeless dialogs built from the executable's dialog templates.

#include "resources/ResourceTable.h"
#include "win32/user.h"

namespace plat::syscontrols {

// Creates the dialog and its controls, sends WM_INITDIALOG, then shows it when the template asks
// for WS_VISIBLE. The template's size is the client area's; the dialog is centred on the screen.
HWND create_dialog(const res::DialogResource& tmpl, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM param);

}  // namespace plat::syscontrols
