// The program's generator replaces the C library's for the whole process: the program relies on the
// classic sequence from the unseeded state (41, 18467, 6334, ...), which glibc's rand does not give.
#include <cstdlib>

namespace {
unsigned int s_state = 1;
}

extern "C" int rand(void) noexcept {
  s_state = s_state * 214013u + 2531011u;
  return static_cast<int>((s_state >> 16) & 0x7FFF);
}

extern "C" void srand(unsigned int seed) noexcept { s_state = seed; }
