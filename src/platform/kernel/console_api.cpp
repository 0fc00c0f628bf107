// The console: the standard handles and writes to them.

#include <unistd.h>

#include <cerrno>
#include <string>

#include "kernel/Cp1252.h"
#include "win32/kernel.h"

namespace {

// The one console there is: a fixed handle no table hands out.
HANDLE standard_error() {
  static char marker;
  return reinterpret_cast<HANDLE>(&marker);
}

}  // namespace

HANDLE GetStdHandle(DWORD which) {
  if (which == STD_ERROR_HANDLE) return standard_error();
  SetLastError(ERROR_INVALID_PARAMETER);
  return INVALID_HANDLE_VALUE;
}

BOOL WriteConsole(HANDLE console, const void* text, DWORD count, LPDWORD written, LPVOID) {
  if (written) *written = 0;
  if (console != standard_error() || (text == nullptr && count > 0)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const std::string utf8 = plat::cp1252_to_utf8(std::string_view(static_cast<const char*>(text), count));
  std::size_t done = 0;
  while (done < utf8.size()) {
    const ssize_t n = ::write(STDERR_FILENO, utf8.data() + done, utf8.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return FALSE;
    }
    done += static_cast<std::size_t>(n);
  }
  // Characters written, as the console counts them: the program's own.
  if (written) *written = count;
  return TRUE;
}
