/*
 * Turns an errno value into a typed Error whose text joins the caller's detail and the system's
 * message.
 */
#include "base/Result.h"

#include <cerrno>
#include <cstring>

namespace plat {
// Codes not listed stay IoError. ENOENT with the detail "open" gives NotFound and "open: No such
// file or directory".
Error Error::from_errno(int err, std::string detail) {
  ErrorCode code = ErrorCode::IoError;
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      code = ErrorCode::NotFound;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      code = ErrorCode::AccessDenied;
      break;
    case EEXIST:
      code = ErrorCode::AlreadyExists;
      break;
    case ENOMEM:
      code = ErrorCode::OutOfMemory;
      break;
    case EINVAL:
    case ENAMETOOLONG:
      code = ErrorCode::InvalidArgument;
      break;
    default:
      break;
  }
  if (!detail.empty()) detail += ": ";
  detail += std::strerror(err);
  return Error{code, std::move(detail)};
}
}  // namespace plat
