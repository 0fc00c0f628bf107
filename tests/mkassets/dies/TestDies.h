#pragma once
// The three dies, generated once for the whole test run.

#include "dies/Dies.h"

#include <array>
#include <vector>

inline const std::vector<std::uint8_t>& test_die(int shape) {
  static const std::array<std::vector<std::uint8_t>, 3> dies = {mkassets::make_die(0), mkassets::make_die(1),
                                                                mkassets::make_die(2)};
  return dies.at(shape);
}
