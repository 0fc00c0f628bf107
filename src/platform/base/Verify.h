#pragma once
// Layer invariants. PLAT_VERIFY is on in every build: a broken invariant of the layer stops the run
// with file:line, because continuing would corrupt the program's state silently.

namespace plat {
[[noreturn]] void verification_failed(const char* expression, const char* file, int line);
}

#define PLAT_VERIFY(cond)                                          \
  do {                                                             \
    if (!(cond)) ::plat::verification_failed(#cond, __FILE__, __LINE__); \
  } while (0)

#define PLAT_VERIFY_NOT_REACHED() ::plat::verification_failed("not reached", __FILE__, __LINE__)
