#pragma once

#include <optional>
#include <string>

namespace Tollmere::Scripts::Objects {

// Where the daily level comes from. The game's scenes cannot make or prove a level themselves;
// the app hands them a source when it builds the session.
class DailyLevelSource {
public:
    virtual ~DailyLevelSource() = default;
    // Makes and proves the level of calendar day `day` (Platform/Services/CalendarDay.h); the
    // level scene plays it from then until Forget. False, with a sentence in `error`, when no
    // candidate could be proven.
    virtual bool MakeLevel(int day, std::string& error) = 0;
    // The day of the level made, while the level scene is to play it.
    virtual std::optional<int> MadeDay() const = 0;
    // Back to the regular levels (the main screen opens).
    virtual void Forget() = 0;
};

}  // namespace Tollmere::Scripts::Objects
