#pragma once
// Fallible calls inside the layer return Result<T>: a value or a typed Error. TRY propagates the
// error to the caller. No exception crosses the layer.

#include <string>
#include <utility>
#include <variant>

#include "base/Verify.h"

namespace plat {

enum class ErrorCode {
  NotFound,
  AccessDenied,
  AlreadyExists,
  InvalidArgument,
  OutOfMemory,
  IoError,
  Unsupported,
  DeviceUnavailable,
  Malformed,
};

struct Error {
  ErrorCode code;
  std::string detail;

  static Error from_errno(int err, std::string detail);
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : m_state(std::move(value)) {}
  Result(Error error) : m_state(std::move(error)) {}

  bool is_error() const { return std::holds_alternative<Error>(m_state); }
  explicit operator bool() const { return !is_error(); }

  T& value() {
    PLAT_VERIFY(!is_error());
    return std::get<T>(m_state);
  }
  const T& value() const {
    PLAT_VERIFY(!is_error());
    return std::get<T>(m_state);
  }
  T release_value() {
    PLAT_VERIFY(!is_error());
    return std::move(std::get<T>(m_state));
  }
  const Error& error() const {
    PLAT_VERIFY(is_error());
    return std::get<Error>(m_state);
  }
  Error release_error() {
    PLAT_VERIFY(is_error());
    return std::move(std::get<Error>(m_state));
  }

 private:
  std::variant<T, Error> m_state;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : m_error(std::move(error)), m_failed(true) {}

  bool is_error() const { return m_failed; }
  explicit operator bool() const { return !m_failed; }
  void value() const { PLAT_VERIFY(!m_failed); }
  void release_value() const { PLAT_VERIFY(!m_failed); }
  const Error& error() const {
    PLAT_VERIFY(m_failed);
    return m_error;
  }
  Error release_error() {
    PLAT_VERIFY(m_failed);
    return std::move(m_error);
  }

 private:
  Error m_error{ErrorCode::IoError, {}};
  bool m_failed = false;
};

}  // namespace plat

// Evaluates a Result expression; on error returns the error from the enclosing function, otherwise
// yields the value (a GNU statement expression, supported by both gcc and clang).
#define TRY(expr)                                   \
  ({                                                \
    auto _try_result = (expr);                      \
    if (_try_result.is_error())                     \
      return _try_result.release_error();           \
    _try_result.release_value();                    \
  })
