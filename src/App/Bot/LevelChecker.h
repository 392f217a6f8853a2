#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "App/Bot/LevelSolution.h"
#include "App/GameSession.h"

namespace Tollmere::App {

// What the bot saw when it played one level with its shipped solution.
struct [[nodiscard]] LevelCheck {
    int index = 0;     // the game's level index, counted from 0; fake layouts follow the designed ones
    std::string file;  // "levels/004.json" or "fake/001.json"
    bool won = false;
    int stars = 0;
    std::uint64_t frames = 0;          // frames from the end of the drawing to the win
    std::string problem;               // why it was not won (empty when won)
    std::uint64_t failedAt = 0;        // frames from the end of the drawing to the failed move, if one
    std::vector<int> crashed;          // the trains that crashed, when a crash failed the move
    std::vector<glm::vec2> crashedAt;  // where their locomotives were then, board [x, z]
    // The waypoints the game laid for each drawn route, board [x, z], in drawing order: what the
    // train runs, where the solution's path is what the finger passed over.
    std::vector<LevelSolution::Route> drawnRoutes;

    bool WonWithThreeStars() const { return won && stars == 3; }
};

struct LevelCheckOptions {
    // Frames the trains get to win once every route is drawn (a minute of play).
    std::uint64_t frameCap = 3600;
};

// Plays level `index` of the session options' content in a fresh headless session (in-memory
// store, manual clock, recording haptics and publisher): opens it from the main screen as the
// level button does, draws the solution's route of every train without a fixed route through
// the pointer, and runs until the win, a failed move or the frame cap.
LevelCheck CheckLevel(const SessionOptions& options, int index, const LevelCheckOptions& check = {});

// Plays level `index` as CheckLevel does, drawing the routes of `solution` (the shipped one or
// the bot's own).
LevelCheck PlayLevel(const SessionOptions& options, int index, const LevelSolution& solution,
                     const LevelCheckOptions& check = {});

// The layout of level `index`: the designed levels, then the fake ones. Null past the last.
const Content::LevelLayout* LayoutAt(const Content::GameContent& content, int index);

// "levels/004.json" or "fake/001.json".
std::string LayoutFileName(const Content::LevelLayout& layout);

// Every designed and fake level, in play order.
std::vector<LevelCheck> CheckAllLevels(const SessionOptions& options, const LevelCheckOptions& check = {});

// "level 3 (levels/004.json): won, 3 stars, 412 frames" or "... : not won: <problem>".
std::string DescribeLevelCheck(const LevelCheck& check);

// The check-levels command: one line per level on stdout; 0 only when every level is won
// with 3 stars, 3 when SIGINT or SIGTERM stopped it between two levels.
int RunCheckLevels(const SessionOptions& options);

}  // namespace Tollmere::App
