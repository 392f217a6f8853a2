#pragma once

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/Signal.h"

namespace Tollmere::Platform {
class Engine;
}

namespace Tollmere::Scripts::Signals {

enum class SignalArgumentType { None, Int, Bool, Text };

const char* SignalArgumentTypeName(SignalArgumentType type);

// Every hub signal by its full name ("LevelSignals.OnVehicleArrive"), raisable with an argument
// given from outside (the QA console). Built from the live signal components of the scene.
class SignalTable {
public:
    // What an int argument means and the values the game gives it; an argument from outside
    // is refused beyond them, since the listeners count and add with it.
    struct IntRange {
        int minimum = std::numeric_limits<int>::min();
        int maximum = std::numeric_limits<int>::max();
        const char* meaning = "a number";
    };

    struct Entry {
        SignalArgumentType type = SignalArgumentType::None;
        IntRange range;  // for an int argument
        std::function<void(const Platform::SignalArgument&)> raise;
    };

    template <class... Args>
    void Add(Platform::Signal<Args...>& signal) {
        static_assert(TypeOf<Args...>() != SignalArgumentType::Int, "an int signal is added with its range");
        AddEntry(signal, IntRange{});
    }
    void Add(Platform::Signal<int>& signal, IntRange range) { AddEntry(signal, range); }

    const Entry* Find(std::string_view name) const;
    const std::map<std::string, Entry, std::less<>>& Entries() const { return _entries; }

    // The table of the engine's four signal components (those that exist in its scene).
    static SignalTable OfEngine(const Platform::Engine& engine);

private:
    template <class... Args>
    void AddEntry(Platform::Signal<Args...>& signal, IntRange range) {
        Entry entry;
        entry.type = TypeOf<Args...>();
        entry.range = range;
        entry.raise = [&signal](const Platform::SignalArgument& argument) {
            if constexpr (sizeof...(Args) == 0) {
                (void)argument;
                signal.Raise();
            } else {
                signal.Raise(std::get<std::decay_t<Args>...>(argument));
            }
        };
        _entries[signal.Name()] = std::move(entry);
    }

    template <class... Args>
    static constexpr SignalArgumentType TypeOf() {
        if constexpr (sizeof...(Args) == 0) {
            return SignalArgumentType::None;
        } else if constexpr ((std::is_same_v<std::decay_t<Args>, int> && ...)) {
            return SignalArgumentType::Int;
        } else if constexpr ((std::is_same_v<std::decay_t<Args>, bool> && ...)) {
            return SignalArgumentType::Bool;
        } else {
            return SignalArgumentType::Text;
        }
    }

    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace Tollmere::Scripts::Signals
