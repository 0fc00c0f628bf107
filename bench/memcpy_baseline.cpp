/*
 * Copies one filled buffer into another in five rounds of twenty and returns the fastest round's
 * time per copy.
 */
#include "memcpy_baseline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

double memcpy_seconds(std::size_t bytes) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::uint8_t> from(bytes, 1), to(bytes);
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    auto start = Clock::now();
    for (int i = 0; i < 20; ++i) {
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
    // The minimum discards rounds slowed by other work on the machine.
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / 20);
  }
  return best;
}
