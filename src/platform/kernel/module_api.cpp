// The module: the executable's name and handle, and the Windows folder.

#include <cstring>
#include <memory>
#include <string_view>

#include "base/HandleTable.h"
#include "kernel/Cp1252.h"
#include "win32/kernel.h"

namespace {

// The program sees itself at the root of the virtual drive's program folder, wherever it really is,
// so AppPath (cut after the last backslash) is C:\VELMORA\.
constexpr std::string_view MODULE_FILE_NAME = "C:\\VELMORA\\VELMORA.EXE";
constexpr std::string_view WINDOWS_FOLDER = "C:\\WINDOWS";

// The process has one module; every instance handle names it.
HMODULE own_module() {
  static auto* table = new plat::HandleTable<int>(plat::HandleKind::Instance);
  static HMODULE module = static_cast<HMODULE>(table->add(std::make_unique<int>(0)));
  return module;
}

bool names_own_module(HMODULE module) {
  return !module || plat::handle_kind(module) == plat::HandleKind::Instance;
}

}  // namespace

DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) {
  if (!names_own_module(module)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Too small a buffer gets the name cut to fit with its terminator, and the buffer's size back.
  if (size <= MODULE_FILE_NAME.size()) {
    std::memcpy(buffer, MODULE_FILE_NAME.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, MODULE_FILE_NAME.data(), MODULE_FILE_NAME.size());
  buffer[MODULE_FILE_NAME.size()] = '\0';
  return static_cast<DWORD>(MODULE_FILE_NAME.size());
}

HMODULE GetModuleHandle(LPCSTR name) {
  if (!name || plat::cp1252_equal_ignoring_case(name, "VELMORA.EXE") || plat::cp1252_equal_ignoring_case(name, "VELMORA"))
    return own_module();
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  // Too small a buffer is left alone; the answer is the size needed, terminator included.
  if (!buffer || size <= WINDOWS_FOLDER.size()) return static_cast<UINT>(WINDOWS_FOLDER.size() + 1);
  std::memcpy(buffer, WINDOWS_FOLDER.data(), WINDOWS_FOLDER.size());
  buffer[WINDOWS_FOLDER.size()] = '\0';
  return static_cast<UINT>(WINDOWS_FOLDER.size());
}
