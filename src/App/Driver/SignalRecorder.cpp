/*
 * Keeps a numbered log of raised signals: the tap passes each raise to Record, and EventsSince
 * copies out the tail a reader asks for. Indices are consecutive and events leave only at the
 * front, so an index minus the front's index is a position in the deque.
 */
#include "App/Driver/SignalRecorder.h"

#include "Platform/Engine/Engine.h"

namespace Tollmere::App {

Platform::RaiseTap SignalRecorder::Tap() {
    return [this](std::string_view signal, const Platform::SignalArgument& argument) { Record(signal, argument); };
}

void SignalRecorder::Record(std::string_view signal, const Platform::SignalArgument& argument) {
    _events.push_back(
        Event{_nextIndex++, _engine ? _engine->Clock().frame : 0, std::string(signal), argument});
    if (_events.size() > kKeptEvents) {
        _events.pop_front();
    }
}

std::vector<SignalRecorder::Event> SignalRecorder::EventsSince(std::uint64_t since) const {
    std::vector<Event> result;
    if (_events.empty() || since >= _nextIndex) {
        return result;
    }
    const std::uint64_t first = _events.front().index;
    // With events 5 to 9 kept, since 7 starts at position 2 and since 3 at 0.
    for (std::size_t i = since > first ? static_cast<std::size_t>(since - first) : 0; i < _events.size();
         ++i) {
        result.push_back(_events[i]);
    }
    return result;
}

}  // namespace Tollmere::App
