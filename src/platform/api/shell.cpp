// The shell: "open" for a file or an address, and the player's special folders.

#include "win32/shell.h"

#include <strings.h>

#include <cstring>

#include "backend/Backend.h"
#include "shell/ShellOpen.h"
#include "win32/kernel.h"

namespace {
// The shell's answers in hInstApp: above 32 is success.
constexpr ULONG_PTR SHELL_DONE = 42;
constexpr ULONG_PTR SHELL_FILE_NOT_FOUND = 2;
constexpr ULONG_PTR SHELL_NO_ASSOCIATION = 31;

HINSTANCE shell_answer(ULONG_PTR code) { return reinterpret_cast<HINSTANCE>(code); }
}  // namespace

BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info) {
  if (!info || info->cbSize != sizeof(SHELLEXECUTEINFO) || !info->lpFile) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // No process handle is handed out, so the field is cleared for callers that read it.
  info->hProcess = nullptr;
  // A null or empty verb counts as "open", the only one supported.
  if (info->lpVerb && *info->lpVerb && strcasecmp(info->lpVerb, "open") != 0) {
    info->hInstApp = shell_answer(SHELL_NO_ASSOCIATION);
    SetLastError(ERROR_INVALID_FUNCTION);
    return FALSE;
  }
  auto command = plat::shell_open_command(info->lpFile, info->lpParameters ? info->lpParameters : "");
  if (command.is_error()) {
    info->hInstApp = shell_answer(SHELL_FILE_NOT_FOUND);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (plat::backend().shell_open(command.value()).is_error()) {
    info->hInstApp = shell_answer(SHELL_FILE_NOT_FOUND);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  info->hInstApp = shell_answer(SHELL_DONE);
  return TRUE;
}

HRESULT SHGetFolderPath(HWND, int folder, HANDLE, DWORD, LPSTR path) {
  const char* where = nullptr;
  if (folder == CSIDL_LOCAL_APPDATA) where = "C:\\APPDATA";
  else if (folder == CSIDL_WINDOWS) where = "C:\\WINDOWS";
  if (!path || !where) return E_INVALIDARG;
  // No buffer length is passed in, so path must have room for 11 bytes: ten characters and the
  // terminator.
  std::strcpy(path, where);
  return S_OK;
}
