#pragma once

#include <string>
#include <vector>

namespace Tollmere::App {

// What a run of this program in a child process gave.
struct FreshProcessRun {
    bool started = false;  // false: `output` says why no child ran
    int exitCode = -1;     // -1 when it did not exit normally
    std::string output;    // its standard output (its standard error goes to ours)
};

// Runs this very program again, in a new process, with `arguments`, and waits for it.
FreshProcessRun RunThisProgramAgain(const std::vector<std::string>& arguments);

// The same for each entry of `runs`, at most `atOnce` children at a time; the results in the
// order of `runs`.
std::vector<FreshProcessRun> RunThisProgramAgain(const std::vector<std::vector<std::string>>& runs,
                                                 std::size_t atOnce);

}  // namespace Tollmere::App
