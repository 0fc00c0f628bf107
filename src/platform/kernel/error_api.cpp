// The thread's last error.

#include "win32/kernel.h"

namespace {
// Per thread, as on Windows; trivially initialised, so it is valid before main.
thread_local DWORD s_last_error = ERROR_SUCCESS;
}

DWORD GetLastError() { return s_last_error; }

void SetLastError(DWORD error) { s_last_error = error; }
