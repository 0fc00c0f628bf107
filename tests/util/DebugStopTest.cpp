/*
 * Checks what DebugStop leaves in the debugger log: the message and a CR LF when the condition is
 * true and the message is not null, otherwise nothing.
 */
#include <gtest/gtest.h>

#include "kernel/DebugOutput.h"
#include "util/debug.h"

namespace {

struct DebugStopCase {
  bool condition;
  const char* message;
  const char* expected_log;
};

class DebugStopTest : public ::testing::TestWithParam<DebugStopCase> {};

TEST_P(DebugStopTest, WritesOnlyTrueConditionsWithAMessage) {
  plat::clear_debug_output_log();
  const DebugStopCase& c = GetParam();
  DebugStop(c.condition, c.message);
  EXPECT_EQ(plat::debug_output_log(), c.expected_log);
}

// The line end is added even to a message that already ends in a newline.
INSTANTIATE_TEST_SUITE_P(Cases, DebugStopTest,
                         ::testing::Values(DebugStopCase{true, "Valor invalido", "Valor invalido\r\n"},
                                           DebugStopCase{false, "Valor invalido", ""},
                                           DebugStopCase{true, nullptr, ""},
                                           DebugStopCase{true, "con fin\n", "con fin\n\r\n"}));

}  // namespace
