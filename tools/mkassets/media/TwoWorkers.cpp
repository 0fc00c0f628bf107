/*
 * The caller's thread runs the even jobs while a second thread runs the odd ones, each lane
 * writing only its own slots, so these need no lock.
 */
#include "TwoWorkers.h"

#include <thread>

namespace mkassets {

bool run_on_two_workers(int count, const std::function<bool(int job, std::string* error)>& run,
                        std::string* error)
{
    std::string errors[2];
    bool ok[2] = {true, true};
    auto lane = [&](int first) {
        for (int job = first; job < count && ok[first]; job += 2)
            ok[first] = run(job, &errors[first]);
    };
    std::thread second(lane, 1);
    lane(0);
    second.join();
    for (int i = 0; i < 2; ++i) {
        // Lane 0 is checked first, so an error from job 4 wins even if job 1 failed earlier.
        if (!ok[i]) {
            *error = errors[i];
            return false;
        }
    }
    return true;
}

}  // namespace mkassets
