#pragma once
// The layer's own window classes: the single-line EDIT, the push BUTTON, the STATIC text and the
// dialog class of CreateDialogParam. Registered with the class registry when it is first used.

#include "win32/user.h"

namespace plat::wm {
class ClassRegistry;
}

namespace plat::syscontrols {

constexpr const char* DIALOG_CLASS = "#32770";
// Window extra bytes of a dialog: the message result, then the program's dialog procedure.
constexpr int DWLP_DLGPROC = 8;

void register_system_classes(wm::ClassRegistry& registry);

LRESULT edit_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT button_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT static_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT dialog_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// What a dialog does with a message its procedure left alone (DefDlgProc).
LRESULT dialog_default(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// Colours the controls and the dialog draw with.
constexpr COLORREF FACE_COLOR = RGB(192, 192, 192);

}  // namespace plat::syscontrols
