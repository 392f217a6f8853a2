#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "App/Bot/LevelChecker.h"
#include "App/Bot/LevelSolution.h"
#include "App/GameSession.h"

namespace Tollmere::App {

struct LevelBotOptions {
    // Whole-level plays the search may spend on one level before it calls the level unwinnable.
    static constexpr std::size_t kDefaultMostPlays = 500;
    std::size_t mostPlays = kDefaultMostPlays;
    LevelCheckOptions check;
    // Set: the search ends before its next play once it holds true (a stop signal).
    const std::atomic<bool>* stopRequested = nullptr;
};

// What the bot found for one level: the best play it saw (a 3-star win when there is one) and
// the routes it drew for it. A win counts only when no drawn route doubles back (RouteShape.h).
struct [[nodiscard]] LevelBotResult {
    LevelCheck check;
    LevelSolution solution;  // the routes of `check`; empty when no route could be planned
    std::size_t plays = 0;   // whole-level plays the search ran
};

// Finds a way through level `index` without the shipped solutions: plans candidate routes for
// every train that draws its own, then plays combinations of them, from the most direct ones
// outwards, each in a fresh headless session through the pointer, until one wins with every
// passenger delivered or the plays run out.
LevelBotResult SolveLevel(const SessionOptions& options, int index, const LevelBotOptions& bot = {});

// Whether the bot wins level `index` with 3 stars, with routes a person can draw: the routes of
// that win (the solutions format), or empty when it finds none within `bot.mostPlays`.
std::optional<LevelSolution> FindThreeStarRoutes(const SessionOptions& options, int index,
                                                 const LevelBotOptions& bot = {});

// "level 3 (levels/004.json): won, 3 stars, 412 frames; found in 2 plays, 0.031 s" or
// "...: cannot be won: <problem of the best play>; 300 plays, 3.2 s".
std::string DescribeBotResult(const LevelBotResult& result, double seconds);

// check-levels --bot: one line per level on stdout; 0 only when the bot wins every level with
// 3 stars. With `routesOut`, the routes of each 3-star win go to routesOut/levels/NNN.json and
// routesOut/fake/NNN.json, in the format of the shipped solutions.
int RunBotCheckLevels(const SessionOptions& options, const LevelBotOptions& bot = {},
                      const std::filesystem::path& routesOut = {});

}  // namespace Tollmere::App
