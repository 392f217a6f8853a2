#pragma once

#include <cstdint>

#include "Platform/Core/Signal.h"

namespace Tollmere::App {

// What the soak's player hears of its session: the raises that tell how a level went and what
// the main screen's buttons did. It must outlive the session whose raise tap it is.
class SoakWatch {
public:
    SoakWatch() = default;
    SoakWatch(const SoakWatch&) = delete;
    SoakWatch& operator=(const SoakWatch&) = delete;

    Platform::RaiseTap Tap();

    std::uint64_t wins = 0;
    std::uint64_t levelFails = 0;
    std::uint64_t failedMoves = 0;
    std::uint64_t outOfLives = 0;
    std::uint64_t gameStarts = 0;
    std::uint64_t levelLoads = 0;  // OnLevelLoad, any scene
    std::uint64_t upgrades = 0;    // customer, wagon and trip steps
    std::uint64_t refills = 0;     // the extra-life button's refill
    std::uint64_t collections = 0;
    int lastStars = 0;
};

}  // namespace Tollmere::App
