/*
 * Puts one level's outcome into a single line of text, with separate wordings for a won and a lost
 * level.
 */
#include "App/Soak/LevelOutcome.h"

#include <fmt/format.h>

#include "App/Replay/StateHash.h"

namespace Tollmere::App {

std::string DescribeOutcome(const LevelOutcome& outcome) {
    const std::string level =
        fmt::format("level {} (index {}, {})", outcome.number, outcome.index, outcome.file);
    const std::string failures =
        fmt::format("{} failed attempt{}", outcome.failedAttempts, outcome.failedAttempts == 1 ? "" : "s");
    const std::string rest = fmt::format("{} frames, state {}", outcome.frames, HashText(outcome.hash));
    // Only the won line carries stars, so a star count on a lost outcome would not show in a
    // comparison.
    if (outcome.won) {
        return fmt::format("{}: won, {} star{}, after {}, {}", level, outcome.stars,
                           outcome.stars == 1 ? "" : "s", failures, rest);
    }
    return fmt::format("{}: lost after {}, {}", level, failures, rest);
}

}  // namespace Tollmere::App
