#pragma once

#include <cstdint>
#include <string>

namespace Tollmere::App {

// How one level of a soak went, as far as a fresh process that plays the same level from the
// same saved store must agree.
struct [[nodiscard]] LevelOutcome {
    std::uint64_t number = 0;  // the level's place in the run, from 0
    int index = 0;             // the game's level index ("currentLevel")
    std::string file;          // the layout shown: "levels/004.json" or "fake/003.json"
    bool won = false;
    int stars = 0;
    int failedAttempts = 0;
    std::uint64_t frames = 0;  // frames from the level scene's first build to the state hash
    std::uint64_t hash = 0;    // StateHash of the session a fixed time after the win or the loss
};

// "level 57 (index 40, fake/003.json): won, 3 stars, after 1 failed attempt, 1234 frames,
// state 0x0123456789abcdef" or "...: lost after 3 failed attempts, ...". Two outcomes agree
// when their lines are equal.
std::string DescribeOutcome(const LevelOutcome& outcome);

}  // namespace Tollmere::App
