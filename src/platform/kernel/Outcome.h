#pragma once
// What a kernel operation hands its Win32 entry: a value, or the Windows error code the entry reports.
// The kernel needs finer codes than the layer's Result (a missing folder is not a missing file, a
// sharing violation is not a denied access), and the entries report exactly these codes.

#include <optional>
#include <utility>

#include "base/Verify.h"
#include "win32/types.h"

namespace plat {

struct Win32Failure {
  DWORD code;
};

template <typename T>
class [[nodiscard]] Outcome {
 public:
  Outcome(T value) : m_value(std::move(value)) {}
  Outcome(Win32Failure failure) : m_error(failure.code) { PLAT_VERIFY(failure.code != 0); }

  bool failed() const { return !m_value.has_value(); }
  DWORD error() const { return m_error; }
  T& value() {
    PLAT_VERIFY(m_value.has_value());
    return *m_value;
  }

 private:
  std::optional<T> m_value;
  DWORD m_error = 0;
};

template <>
class [[nodiscard]] Outcome<void> {
 public:
  Outcome() = default;
  Outcome(Win32Failure failure) : m_error(failure.code) { PLAT_VERIFY(failure.code != 0); }

  bool failed() const { return m_error != 0; }
  DWORD error() const { return m_error; }

 private:
  DWORD m_error = 0;
};

// The Windows code for a failed POSIX call, given what the call was doing when it failed.
DWORD win32_error_from_errno(int err, DWORD fallback);

}  // namespace plat
