/*
 * Checks that rand and std::rand give the classic 15-bit sequence, and that a draw made before
 * main, without a seed, equals the first one after srand(1).
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "win32/kernel.h"

namespace {

// Drawn before main, before anything could seed the generator.
const int s_first_draw = std::rand();

TEST(RandomTest, StartsFromSeedOne) { EXPECT_EQ(s_first_draw, 41); }

TEST(RandomTest, GivesTheClassicSequence) {
  srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int value : expected) EXPECT_EQ(rand(), value);
  srand(0);
  EXPECT_EQ(std::rand(), 38);  // (2531011 >> 16) & 0x7FFF
  EXPECT_EQ(std::rand(), 7719);
}

TEST(RandomTest, StaysWithinFifteenBits) {
  srand(12345);
  for (int i = 0; i < 100000; ++i) {
    int value = rand();
    ASSERT_GE(value, 0);
    // The upper bound is the smaller of RAND_MAX and 32767, so a larger RAND_MAX does not loosen
    // the check.
    ASSERT_LE(value, RAND_MAX < 32767 ? RAND_MAX : 32767);
  }
}

}  // namespace
