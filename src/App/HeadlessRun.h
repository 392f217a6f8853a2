#pragma once

#include <cstdint>
#include <optional>

#include "App/GameSession.h"

namespace Tollmere::App {

struct HeadlessOptions {
    // Set: run this many frames as fast as they compute, then quit. Empty: run in real time, 60
    // frames a second, until SIGINT or SIGTERM.
    std::optional<std::uint64_t> frames;
    std::optional<int> level;  // open this level (index counted from 0) straight away
};

// The game without window or sound, in fixed 1/60 s frames; it always ends with a proper quit
// (quit hooks, store flush, tear-down), also when SIGINT or SIGTERM cut it short.
int RunHeadless(SessionOptions options, const HeadlessOptions& headless);

}  // namespace Tollmere::App
