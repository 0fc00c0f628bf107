#pragma once
// Running a desktop tool and waiting for its answer: started directly (never through a shell, the
// arguments travel as arguments), stdin from /dev/null, stdout captured, stderr passed on. The
// wait is bounded; a tool still running at the deadline is killed (it is our own child) and reaped.

#include <string>
#include <vector>

#include "base/Result.h"

namespace plat {

struct ChildResult {
  int exit_status = -1;  // the exit code; -1 when a signal ended it
  std::string output;    // what it wrote to stdout
};

// DeviceUnavailable when the deadline passed, NotFound when the program cannot be started.
Result<ChildResult> run_and_wait(const std::vector<std::string>& argv, int timeout_ms);

}  // namespace plat
