#pragma once

#include <map>

#include "App/Bot/LevelBot.h"

namespace Tollmere::App {

// The bot's way through each layout, searched once per layout in this process. The search
// runs in fresh headless sessions of its own and depends on the layout and the seed only, so
// a fresh process finds the same routes; the soak's fresh check shows that it does. The
// searches must run while no other session is alive (the game's managers are one per process
// at a time), so the soak makes them before its own session starts.
class BotRoutes {
public:
    explicit BotRoutes(SessionOptions searchOptions) : _options(std::move(searchOptions)) {}

    // For level index `level`: the designed layout, a fake one past them, the last fake one
    // past those, as the game shows them.
    const LevelBotResult& ForLevel(int level);
    // Searches the layouts of levels 0 to `lastLevel` now. A stop signal ends the searches before
    // their next play; what they found then is not to be used.
    void SearchUpTo(int lastLevel);
    double SearchSeconds() const { return _searchSeconds; }

private:
    SessionOptions _options;
    std::map<int, LevelBotResult> _found;  // by layout, counted over the designed then the fake ones
    double _searchSeconds = 0.0;
};

}  // namespace Tollmere::App
