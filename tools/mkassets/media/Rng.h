#pragma once
// A fixed-seed generator for the procedural detail, so that the same sources give the same bytes on
// every machine (std:: distributions differ between standard libraries).

#include <cstdint>

namespace mkassets {

class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}

    uint32_t next()
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(m_state >> 33);
    }

    // Uniform in [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() / 2147483648.0); }

private:
    uint64_t m_state;
};

}  // namespace mkassets
