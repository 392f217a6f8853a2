#include <cmath>

#include "App/Driver/BuiltInCommands.h"
#include "App/Driver/DriverRegistry.h"
#include "App/GameSession.h"
#include "Platform/Services/DateText.h"

namespace Tollmere::App {

namespace {

// A century either way keeps every reachable time a real calendar date.
constexpr double kMaxAdvanceSeconds = 100.0 * 366 * 24 * 3600;

Json Clock(const Request& request, DriverContext& context) {
    Platform::ManualClock* clock = context.session.ManualWallClock();
    if (clock == nullptr) {
        throw CommandError("This game runs on the system clock, which the driver cannot move.");
    }
    const bool advance = request.Has("advance");
    const bool set = request.Has("set");
    if (advance == set) {
        throw CommandError(
            "\"clock\" needs exactly one of \"advance\" (seconds) or \"set\" (\"yyyy-MM-dd HH:mm:ss\").");
    }
    if (advance) {
        clock->Advance(request.Number("advance", -kMaxAdvanceSeconds, kMaxAdvanceSeconds));
    } else {
        const std::optional<double> time = Platform::ParseDateTime(request.Text("set"));
        if (!time) {
            request.Refuse(
                "set",
                "a local date and time written \"yyyy-MM-dd HH:mm:ss\", such as \"2026-01-01 12:00:00\"");
        }
        clock->Set(*time);
    }
    Json answer = Json::object();
    // Frames add 1/60 s at a time, and the sum lands a hair below a whole second (60 frames are
    // 0.99999999... s on a clock near 1.8e9); to the millisecond it reads as a person expects.
    answer["now"] = Platform::FormatDateTime(std::round(clock->Now() * 1000.0) / 1000.0);
    return answer;
}

}  // namespace

void RegisterClockCommand(DriverRegistry& registry) {
    registry.AddCommand("clock", Clock);
}

}  // namespace Tollmere::App
