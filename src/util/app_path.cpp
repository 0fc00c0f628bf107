#include "util/app_path.h"

#include "win32/kernel.h"

String AppPath(static_cast<int>(MAX_PATH));

void InitAppPath(HINSTANCE instance) {
  AppPath.Resize(MAX_PATH);
  const DWORD n = GetModuleFileName(instance, AppPath.ptr(), MAX_PATH);
  CutToFolder(AppPath, static_cast<int>(n));
}

void CutToFolder(String& path, int length) {
  const int capacity = path.Len();
  if (capacity < 1) return;
  // A truncated answer may fill the buffer without a terminator: never look at or write past it.
  if (length < 0 || length >= capacity) length = capacity - 1;
  path[length] = '\0';
  for (int i = length; i >= 0; --i) {
    if (path[i] == '\\') {
      if (i >= 1) path[i + 1] = '\0';
      break;
    }
  }
  path.RecalculateSize();
}
