// Global memory blocks: allocated, resized, locked and freed by handle.

#include "kernel/GlobalMemory.h"
#include "win32/kernel.h"

using plat::GlobalMemory;

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  HGLOBAL handle = GlobalMemory::instance().allocate(bytes, flags & GMEM_MOVEABLE, flags & GMEM_ZEROINIT);
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) {
  GlobalMemory& memory = GlobalMemory::instance();
  // Checked first, so that a null from the reallocation can be reported as a lack of memory rather
  // than a bad handle.
  if (!memory.is_known(mem)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGLOBAL handle = memory.reallocate(mem, bytes, flags & GMEM_MOVEABLE, flags & GMEM_ZEROINIT);
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

LPVOID GlobalLock(HGLOBAL mem) {
  LPVOID bytes = GlobalMemory::instance().lock(mem);
  if (!bytes) SetLastError(ERROR_INVALID_HANDLE);
  return bytes;
}

BOOL GlobalUnlock(HGLOBAL mem) {
  // FALSE covers both the unlock that releases the memory and the failures, so a caller tells them
  // apart by the last error. That is why ERROR_SUCCESS is set explicitly: a stale code would read
  // as a failure.
  switch (GlobalMemory::instance().unlock(mem)) {
    case GlobalMemory::Unlock::StillLocked:
      return TRUE;
    case GlobalMemory::Unlock::Unlocked:
      SetLastError(ERROR_SUCCESS);
      return FALSE;
    case GlobalMemory::Unlock::WasNotLocked:
      SetLastError(ERROR_NOT_LOCKED);
      return FALSE;
    case GlobalMemory::Unlock::UnknownHandle:
      break;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

SIZE_T GlobalSize(HGLOBAL mem) {
  GlobalMemory& memory = GlobalMemory::instance();
  if (!memory.is_known(mem)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return memory.size(mem);
}

HGLOBAL GlobalFree(HGLOBAL mem) {
  // Null means success here, and a refused handle comes back unchanged.
  if (GlobalMemory::instance().free(mem)) return nullptr;
  SetLastError(ERROR_INVALID_HANDLE);
  return mem;
}

HGLOBAL GlobalHandle(LPCVOID pointer) {
  HGLOBAL handle = GlobalMemory::instance().handle_of(pointer);
  if (!handle) SetLastError(ERROR_INVALID_HANDLE);
  return handle;
}
