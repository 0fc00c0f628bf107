/*
 * Reports the broken invariant on stderr and aborts, so control does not return to the caller.
 */
#include "base/Verify.h"

#include <cstdio>
#include <cstdlib>

namespace plat {
void verification_failed(const char* expression, const char* file, int line) {
  std::fprintf(stderr, "PLAT_VERIFY(%s) failed at %s:%d\n", expression, file, line);
  std::fflush(stderr);
  std::abort();
}
}  // namespace plat
