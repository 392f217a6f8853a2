#include "App/Soak/FreshProcess.h"

namespace Tollmere::App {

// A page or node's single program cannot start another copy of itself.
FreshProcessRun RunThisProgramAgain(const std::vector<std::string>&) {
    FreshProcessRun run;
    run.output = "a fresh process is not available in the web build";
    return run;
}

std::vector<FreshProcessRun> RunThisProgramAgain(const std::vector<std::vector<std::string>>& runs,
                                                 std::size_t) {
    std::vector<FreshProcessRun> results;
    for (const std::vector<std::string>& arguments : runs) {
        results.push_back(RunThisProgramAgain(arguments));
    }
    return results;
}

}  // namespace Tollmere::App
