#pragma once
// The clocks and the median of the interleaved benchmarks: a baseline and an operation timed one
// after the other in each iteration, the medians reported.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

// Seconds of this thread's processor time (page faults included): the machine may be shared, and
// time spent waiting for a processor is nobody's cost.
inline double SegundosHilo() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall-clock seconds, where waiting (for the disk, for another program) is the cost.
inline double SegundosReloj() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <typename Op>
double Medir(Op&& op, double (*reloj)() = SegundosHilo) {
  const double inicio = reloj();
  op();
  benchmark::ClobberMemory();
  return reloj() - inicio;
}

inline double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
