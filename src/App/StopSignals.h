#pragma once

#include <atomic>

namespace Tollmere::App {

// SIGINT and SIGTERM ask the game to quit properly, in every mode: the frame that runs is
// finished, then the quit hooks run, the store is flushed and the scene is torn down, exactly as
// when the window closes or the driver reads "quit". The handler only sets a flag; each mode's
// loop looks at it between frames (the driver also while it waits for input).
//
// Installed once at start-up, before SDL starts: SDL only puts in its own handlers where none is
// set, so ours stay in force with a window open too.
class StopSignals {
public:
    // The exit code of every mode that a stop signal cut short before it finished its work (a
    // screenshot, a replay, a level check, a soak); the README's table says so.
    static constexpr int kStoppedExitCode = 6;

    static void Install();
    static bool Requested() { return _requested.load(); }
    static const std::atomic<bool>& Flag() { return _requested; }
    // The signal that asked, for a message ("SIGTERM"); empty before one came.
    static const char* Name();

private:
    static void Handle(int signal);

    static std::atomic<bool> _requested;
    static std::atomic<int> _signal;
};

}  // namespace Tollmere::App
