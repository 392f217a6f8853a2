/*
 * Caches one day's level beside a flag that says whether it is in play; clearing the flag hides
 * the level but keeps it for the next MakeLevel of that day.
 */
#include "App/Daily/DeviceDailyLevels.h"

namespace Tollmere::App {

DeviceDailyLevels::DeviceDailyLevels(const Content::GameContent& content) {
    _base.content = content;
    _base.persistentStore = false;
}

bool DeviceDailyLevels::MakeLevel(int day, std::string& error) {
    // A failure returns before either member changes, so an earlier level stays.
    if (!_made || _made->day != day) {
        std::optional<DailyLevel> made = MakeDailyLevel(_base, day, error);
        if (!made) {
            return false;
        }
        _made = std::move(made);
    }
    _playing = true;
    return true;
}

std::optional<int> DeviceDailyLevels::MadeDay() const {
    if (!_playing || !_made) {
        return std::nullopt;
    }
    return _made->day;
}

const Content::LevelLayout* DeviceDailyLevels::MadeLayout() const {
    return _playing && _made ? &_made->layout : nullptr;
}

}  // namespace Tollmere::App
