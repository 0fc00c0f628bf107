#pragma once
// The window procedures of the seven control classes, registered by InitZrObjects. Internal to the
// control set.

#include "win32/types.h"

namespace zr {

LRESULT CALLBACK ProcCommand(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);  // and CZRBOXSCOMMAND
LRESULT CALLBACK ProcCheck(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK ProcSlide(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK ProcScroll(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK ProcAnim(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK ProcTxt(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace zr
