#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "PrivatePath.h"
#include "shell/ChildProcess.h"

namespace {

// The two tools these cases start, and nothing else, on PATH.
class ChildProcessTest : public ::testing::Test {
 protected:
  ChildProcessTest()
      : m_path(std::filesystem::temp_directory_path() / ("velmora-child-" + std::to_string(::getpid())), {"sh", "sleep"}) {}

  test_support::PrivatePath m_path;
};

TEST_F(ChildProcessTest, TheExitStatusAndTheOutputComeBack) {
  auto done = plat::run_and_wait({"sh", "-c", "printf 'a b\\n'; printf \"$1\"; exit 3", "sh", "it's"}, 5000);
  ASSERT_FALSE(done.is_error()) << done.error().detail;
  EXPECT_EQ(done.value().exit_status, 3);
  EXPECT_EQ(done.value().output, "a b\nit's");
}

TEST_F(ChildProcessTest, AMissingProgramIsNotFound) {
  auto done = plat::run_and_wait({"velmora-no-such-tool"}, 5000);
  ASSERT_TRUE(done.is_error());
  EXPECT_EQ(done.error().code, plat::ErrorCode::NotFound);
}

TEST_F(ChildProcessTest, TheWaitIsBounded) {
  const auto start = std::chrono::steady_clock::now();
  auto done = plat::run_and_wait({"sleep", "30"}, 200);
  ASSERT_TRUE(done.is_error());
  EXPECT_EQ(done.error().code, plat::ErrorCode::DeviceUnavailable);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(ChildProcessTest, AChildOfTheToolKeepingItsOutputDoesNotHoldTheAnswer) {
  const auto start = std::chrono::steady_clock::now();
  auto done = plat::run_and_wait({"sh", "-c", "sleep 5 & echo started"}, 20000);
  ASSERT_FALSE(done.is_error()) << done.error().detail;
  EXPECT_EQ(done.value().exit_status, 0);
  EXPECT_EQ(done.value().output, "started\n");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

}  // namespace
