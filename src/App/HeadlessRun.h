#pragma once

#include <cstdint>

#include "App/GameSession.h"

namespace Tollmere::App {

// The game without window or sound: fixed 1/60 s frames, then a proper quit.
int RunHeadless(SessionOptions options, std::uint64_t frames);

}  // namespace Tollmere::App
