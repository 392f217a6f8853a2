#pragma once

#include <cstdint>
#include <filesystem>

#include "App/GameSession.h"

namespace Tollmere::App {

struct SoakOptions {
    std::uint64_t levels = 0;
    std::uint64_t seed = 1;
    // Levels played again, each in a fresh process of this program, and compared.
    std::uint64_t checkFresh = 0;
    bool checkFreshAll = false;
    // A progress line after this many levels (and after level 100).
    std::uint64_t progressEvery = 500;
};

// `tollmere soak --levels N`: one session plays N levels through the main screen and the bot's
// routes, with failed attempts and lost levels on purpose, in a store of its own in a new
// temporary folder. Prints progress, a summary with the resident memory after level 100 and at
// the end, and the fresh-process check. 0 when every check holds, 1 when one does not, 3 when
// SIGINT or SIGTERM stopped it.
int RunSoak(const SessionOptions& options, const SoakOptions& soak);

// `tollmere soak --fresh-level FILE`: plays the one level of a soak's snapshot in this process
// and prints its outcome line (LevelOutcome). 0 when the level ended, 1 when it got stuck, 2 when
// the file is not a snapshot.
int RunFreshLevel(const SessionOptions& options, const std::filesystem::path& snapshot);

}  // namespace Tollmere::App
