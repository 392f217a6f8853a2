#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Platform/Core/Signal.h"

namespace Tollmere::Platform {
class Engine;
}

namespace Tollmere::App {

// Records every raise of every signal, in order, through the raise tap: the driver's event log.
// Give its tap to the session (SessionOptions::raiseTap) to see the raises of the first scene's
// build too; the recorder must outlive that session.
//
// Each event carries the frame of the engine the recorder stamps from (StampFramesFrom), which
// the session's engine can only be once the session stands. The raises before that, of the first
// scene's build, come before the first frame and are stamped 0 as that engine would stamp them.
class SignalRecorder {
public:
    struct Event {
        std::uint64_t index = 0;
        std::uint64_t frame = 0;
        std::string signal;
        Platform::SignalArgument argument;
    };

    SignalRecorder() = default;
    SignalRecorder(const SignalRecorder&) = delete;
    SignalRecorder& operator=(const SignalRecorder&) = delete;

    // Events with index >= since that are still kept, oldest first.
    std::vector<Event> EventsSince(std::uint64_t since) const;
    std::uint64_t NextIndex() const { return _nextIndex; }

    // The tap that records into this recorder.
    Platform::RaiseTap Tap();
    // The engine must outlive the recorder's use of it (the session ends before the recorder).
    void StampFramesFrom(const Platform::Engine& engine) { _engine = &engine; }

    // Only the newest events are kept, so a reader that fell far behind sees a gap in the indices
    // rather than the driver's memory growing without bound.
    static constexpr std::size_t kKeptEvents = 100000;

private:
    void Record(std::string_view signal, const Platform::SignalArgument& argument);

    const Platform::Engine* _engine = nullptr;
    std::deque<Event> _events;
    std::uint64_t _nextIndex = 0;
};

}  // namespace Tollmere::App
