#pragma once
// How a Win32 entry reaches the device context behind its HDC: a stale or foreign handle gives null
// with ERROR_INVALID_HANDLE already set, so the entry only returns its own failure value.

#include "gdi/GdiObjects.h"
#include "win32/kernel.h"

namespace plat {

inline DeviceContext* resolve_dc(HDC dc) {
  DeviceContext* d = GdiObjects::instance().dc(dc);
  if (!d) SetLastError(ERROR_INVALID_HANDLE);
  return d;
}

}  // namespace plat
