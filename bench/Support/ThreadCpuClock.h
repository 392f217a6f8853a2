#pragma once

#include <ctime>

namespace Tollmere::Bench {

// The processor time this thread has used, in seconds. The timed benchmarks measure with it
// (manual time) rather than with the wall clock: the machines they run on are shared, and
// what the budgets compare is the work a frame costs, not how long the scheduler let it wait.
inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace Tollmere::Bench
