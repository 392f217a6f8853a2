/*
 * Tells the driver what has happened so far: signals raised, log lines written, haptics played and
 * SDK calls made. Signals and LogLines can be read in steps, with the "next" of one answer sent as
 * the "since" of the following request. Haptics and Sdk have no such cursor and give their
 * recorder's list from the start each time. Reading removes nothing, so a question can be
 * repeated.
 */
#include "App/Driver/BuiltInCommands.h"
#include "App/Driver/DriverRegistry.h"
#include "App/Driver/SignalRecorder.h"
#include "App/GameSession.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Log.h"
#include "Platform/Services/PublisherSdk.h"

namespace Tollmere::App {

namespace {

constexpr std::int64_t kLargestIndex = std::numeric_limits<std::int64_t>::max();

Json ArgumentJson(const Platform::SignalArgument& argument) {
    return std::visit(
        [](const auto& value) -> Json {
            // This has to be decided at compile time: the lambda is also instantiated for
            // monostate, the value of a signal without an argument, and that type has no
            // conversion to JSON.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                return nullptr;
            } else {
                return value;
            }
        },
        argument);
}

// Every entry from `since` on that is still kept; "next" is where the following call starts, the
// index the next entry will have. A reader that fell behind the kept window sees a gap in indices.
Json Signals(const Request& request, DriverContext& context) {
    // The minimum of 0 protects the cast. A -1 let through would become the largest unsigned
    // number, and the answer would hold no events.
    const auto since = static_cast<std::uint64_t>(request.Integer("since", 0, kLargestIndex));
    const auto events = context.signals.EventsSince(since);
    Json list = Json::array();
    for (const SignalRecorder::Event& event : events) {
        Json entry = Json::object();
        entry["index"] = event.index;
        entry["frame"] = event.frame;
        entry["signal"] = event.signal;
        entry["arg"] = ArgumentJson(event.argument);
        list.push_back(std::move(entry));
    }
    Json answer = Json::object();
    answer["events"] = std::move(list);
    // Nothing is raised between EventsSince and this line, so no event can fall between two reads.
    // With events 0 to 4 recorded, since 3 gives events 3 and 4 and a "next" of 5; since 5 then
    // gives an empty list and 5 again.
    answer["next"] = context.signals.NextIndex();
    return answer;
}

Json LogLines(const Request& request, DriverContext& context) {
    const auto since = static_cast<std::uint64_t>(request.Integer("since", 0, kLargestIndex));
    const Platform::Log& log = context.session.GetLog();
    Json list = Json::array();
    for (const Platform::Log::Line& line : log.LinesSince(since)) {
        Json entry = Json::object();
        entry["index"] = line.index;
        entry["frame"] = line.frame;
        entry["level"] = Platform::LogLevelName(line.level);
        entry["text"] = line.text;
        list.push_back(std::move(entry));
    }
    Json answer = Json::object();
    answer["lines"] = std::move(list);
    answer["next"] = log.NextIndex();
    return answer;
}

Json Haptics(const Request&, DriverContext& context) {
    Json played = Json::array();
    // A session without a recorder answers with an empty list, just as one in which nothing was
    // played.
    if (const Platform::RecordingHaptics* recorder = context.session.HapticsRecorder()) {
        for (const auto& entry : recorder->PlayedPresets()) {
            Json item = Json::object();
            item["frame"] = entry.frame;
            item["preset"] = Platform::HapticPresetName(entry.preset);
            played.push_back(std::move(item));
        }
    }
    Json answer = Json::object();
    answer["played"] = std::move(played);
    return answer;
}

Json Sdk(const Request&, DriverContext& context) {
    Json calls = Json::array();
    if (const Platform::RecordingPublisherSdk* recorder = context.session.SdkRecorder()) {
        for (const auto& call : recorder->Calls()) {
            Json item = Json::object();
            item["frame"] = call.frame;
            item["call"] = call.call;
            // The key is left out, not set to null, for a call that carries no level, so readers
            // must test for its presence.
            if (call.level) {
                item["level"] = *call.level;
            }
            calls.push_back(std::move(item));
        }
    }
    Json answer = Json::object();
    answer["calls"] = std::move(calls);
    return answer;
}

}  // namespace

void RegisterRecordCommands(DriverRegistry& registry) {
    registry.AddCommand("signals", Signals);
    registry.AddCommand("log", LogLines);
    registry.AddCommand("haptics", Haptics);
    registry.AddCommand("sdk", Sdk);
}

}  // namespace Tollmere::App
