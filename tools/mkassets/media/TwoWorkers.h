#pragma once
// Runs independent jobs 0 ... count - 1 on two threads (even and odd numbers), the machine the
// build targets. The result never depends on which thread ran a job.

#include <functional>
#include <string>

namespace mkassets {

// Stops a thread at its first failure; the error of the lowest-numbered lane is reported.
bool run_on_two_workers(int count, const std::function<bool(int job, std::string* error)>& run,
                        std::string* error);

}  // namespace mkassets
