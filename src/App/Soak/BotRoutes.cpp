/*
 * Finds the bot's route for a layout on first request and keeps it in a map, so that later
 * requests, and other levels sharing the layout, reuse it.
 */
#include "App/Soak/BotRoutes.h"

#include <algorithm>
#include <chrono>

#include "App/StopSignals.h"

namespace Tollmere::App {

const LevelBotResult& BotRoutes::ForLevel(int level) {
    const int layouts = static_cast<int>(_options.content.levels.size() + _options.content.fakeLevels.size());
    // With 10 designed and 5 fake layouts, level 40 becomes 14 and a negative level 0. The inner
    // max keeps the range valid when there are no layouts.
    const int layout = std::clamp(level, 0, std::max(0, layouts - 1));
    auto found = _found.find(layout);
    if (found == _found.end()) {
        // Wall time is only reported; it plays no part in the search.
        const auto began = std::chrono::steady_clock::now();
        LevelBotOptions bot;
        bot.stopRequested = &StopSignals::Flag();
        found = _found.emplace(layout, SolveLevel(_options, layout, bot)).first;
        _searchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    return found->second;
}

void BotRoutes::SearchUpTo(int lastLevel) {
    const int layouts = static_cast<int>(_options.content.levels.size() + _options.content.fakeLevels.size());
    for (int level = 0; level <= std::min(lastLevel, layouts - 1) && !StopSignals::Requested(); ++level) {
        ForLevel(level);
    }
}

}  // namespace Tollmere::App
