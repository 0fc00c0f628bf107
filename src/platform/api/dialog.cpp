// Modeless dialogs from the executable's templates.

#include "resources/ResourceTable.h"
#include "syscontrols/DialogWindow.h"
#include "syscontrols/SystemClasses.h"
#include "win32/kernel.h"
#include "win32/user.h"

using namespace plat;

// Finds the template by number among the installed dialogs. Named templates and unknown numbers
// both fail with the same last error and no window.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM param) {
  if (!IS_INTRESOURCE(template_name)) {
    SetLastError(1814);  // ERROR_RESOURCE_NAME_NOT_FOUND
    return nullptr;
  }
  // An integer resource carries its number in the pointer value itself, so it is converted and
  // never dereferenced.
  auto id = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(template_name));
  for (const res::DialogResource& d : res::installed().dialogs) {
    if (d.id == id) return syscontrols::create_dialog(d, instance, owner, proc, param);
  }
  SetLastError(1814);
  return nullptr;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return syscontrols::dialog_default(dialog, message, wparam, lparam);
}
