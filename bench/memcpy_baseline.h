#pragma once
// The benchmarks' common baseline: how long one memcpy of the same bytes takes on this machine.

#include <cstddef>

// Seconds one memcpy of `bytes` takes here (the best of a few rounds, caches warm like the blits').
double memcpy_seconds(std::size_t bytes);
