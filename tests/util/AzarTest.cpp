#include <gtest/gtest.h>

#include <array>

#include "kernel/DebugOutput.h"
#include "util/random.h"

namespace {

TEST(AzarTest, DrawsStayInUnitIntervalAndCoverEveryBucket) {
  plat::clear_debug_output_log();
  constexpr int DRAWS = 50000;
  std::array<int, 5> buckets{};
  for (int i = 0; i < DRAWS; ++i) {
    const double r = Azar();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    const int k = static_cast<int>(r * 5);
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 4);
    ++buckets[k];
  }
  // The program scatters pieces with these draws: every fifth must be reached often.
  for (int count : buckets) EXPECT_GT(count, DRAWS / 10);
  EXPECT_EQ(plat::debug_output_log(), "");
}

}  // namespace
