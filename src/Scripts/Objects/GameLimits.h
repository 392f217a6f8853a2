#pragma once

#include <limits>

namespace Tollmere::Scripts::Objects {

// The ranges of the game's figures. A value from outside the game (a saved setting, a signal
// raised by the driver, the command line) is clamped or refused to these before any arithmetic
// touches it, so that no sum, count-up or "index + 1" can overflow.

// The highest level reached runs from 0 to this: 100 levels, one button each.
constexpr int kTopLevelIndex = 99;
// The level being played may lie past every button (Next goes on for ever, the last fake layout
// repeating); this bound only keeps "index + 1" (Next, the level labels) inside an int.
constexpr int kLastLevelIndex = std::numeric_limits<int>::max() - 1;
// Scenes: 0 start-up, 1 the main screen, 2 a level.
constexpr int kLastScene = 2;
// Stars earned in a won level.
constexpr int kMinStars = 1;
constexpr int kMaxStars = 3;
// Attempts at one level.
constexpr int kMaxAttempts = 3;
// The player's lives.
constexpr int kMaxLives = 5;
// Money, income, passengers and coins are counts: never below 0, at most the int range (sums
// are clamped to it).
constexpr int kMaxCount = std::numeric_limits<int>::max();

}  // namespace Tollmere::Scripts::Objects
