/*
 * Checks that debug text is collected in a log and copied to standard error when VELMORA_DEBUG is
 * set. The fixture clears the log before each test and unsets the variable afterwards.
 */
#include "kernel/DebugOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "win32/kernel.h"

namespace {

class DebugOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::clear_debug_output_log(); }
  void TearDown() override { ::unsetenv("VELMORA_DEBUG"); }
};

TEST_F(DebugOutputTest, KeepsTheTextAsGiven) {
  OutputDebugString("Valor errado de Azar\r\n");
  OutputDebugString("no line end");
  // A null pointer is accepted and adds nothing to the log.
  OutputDebugString(nullptr);
  EXPECT_EQ(plat::debug_output_log(), "Valor errado de Azar\r\nno line end");
  plat::clear_debug_output_log();
  EXPECT_EQ(plat::debug_output_log(), "");
}

TEST_F(DebugOutputTest, GoesToStandardErrorOnlyWhenAsked) {
  ::unsetenv("VELMORA_DEBUG");
  testing::internal::CaptureStderr();
  OutputDebugString("quiet\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ::setenv("VELMORA_DEBUG", "1", 1);
  testing::internal::CaptureStderr();
  // The variable changed between two calls in one process, so its value cannot be cached at the
  // first call.
  OutputDebugString("loud\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud\n");
  EXPECT_EQ(plat::debug_output_log(), "quiet\nloud\n");
  EXPECT_FALSE(IsDebuggerPresent());
}

}  // namespace
