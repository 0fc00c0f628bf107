/*
 * Maps errno values to Windows error codes, several to one where Windows makes no difference the
 * callers need.
 */
#include "kernel/Outcome.h"

#include <cerrno>

#include "win32/kernel.h"

namespace plat {

DWORD win32_error_from_errno(int err, DWORD fallback) {
  switch (err) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EWOULDBLOCK:
      return ERROR_SHARING_VIOLATION;
    // The caller's fallback names the failed action: a read that fails with EIO reports
    // ERROR_READ_FAULT. It must not be 0, which Outcome refuses.
    default:
      return fallback;
  }
}

}  // namespace plat
