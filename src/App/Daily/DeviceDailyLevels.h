#pragma once

#include <optional>
#include <string>

#include "App/Daily/DailyLevel.h"
#include "Content/DailyLayoutSource.h"
#include "Content/GameContent.h"

namespace Tollmere::App {

// The daily level source of a running game: makes the day's level with the generator and proves
// it with the bot, on this device, in plain sessions of their own that see none of the game's
// recorders, sound or saved values. A day's level is made once and kept for later presses.
class DeviceDailyLevels : public Content::DailyLayoutSource {
public:
    explicit DeviceDailyLevels(const Content::GameContent& content);

    bool MakeLevel(int day, std::string& error) override;
    std::optional<int> MadeDay() const override;
    void Forget() override { _playing = false; }
    const Content::LevelLayout* MadeLayout() const override;

    // The level made last, with its proof; empty before the first.
    const std::optional<DailyLevel>& Made() const { return _made; }

private:
    SessionOptions _base;
    std::optional<DailyLevel> _made;
    bool _playing = false;
};

}  // namespace Tollmere::App
