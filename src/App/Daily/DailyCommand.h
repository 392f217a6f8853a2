#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "App/GameSession.h"

namespace Tollmere::App {

// daily: makes the level of `date` ("yyyy-MM-dd"; empty: today on this machine's calendar) and
// prints it with its proof, the bot's routes, and how long making and proving took; with `out`,
// also writes the level file there. 0 when made, 1 when no candidate was proven, 2 on a bad
// date or a file that cannot be written.
int RunDaily(const SessionOptions& options, const std::optional<std::string>& date,
             const std::optional<std::filesystem::path>& out);

}  // namespace Tollmere::App
