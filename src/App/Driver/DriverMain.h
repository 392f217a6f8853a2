#pragma once

#include <cstdio>
#include <string>

#include "App/GameSession.h"

namespace Tollmere::App {

// Where the wall clock starts unless told otherwise: a fixed date, so runs repeat.
inline constexpr const char* kDriverDefaultClock = "2026-01-01 12:00:00";

// `tollmere driver`: the game headless under automation, commands read from `input` and answers
// written to `output`, one line each. Returns the exit code: 0 after "quit" or the end of input,
// 2 when the clock text does not parse.
int RunDriver(SessionOptions options, const std::string& clockText, int input = 0,
              std::FILE* output = stdout);

}  // namespace Tollmere::App
