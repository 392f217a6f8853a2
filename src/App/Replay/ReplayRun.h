#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "App/GameSession.h"
#include "App/Replay/InputRecording.h"

namespace Tollmere::App {

// What playing a recording again gave.
struct [[nodiscard]] ReplayOutcome {
    bool played = false;       // false: the inputs could not be fed as recorded (see `problem`)
    bool stopped = false;      // the options' stop was asked for before the end
    std::uint64_t hash = 0;    // the state hash at the end
    std::uint64_t frames = 0;  // frames run
    std::string problem;
};

// Plays `recording` headless on `options`' content: the recorded seed, start clock and saved
// values in an in-memory store (nothing of the player's progress is touched), each input fed
// before the frame it came before, the same frames run, and the session quit as the recorded
// run was.
ReplayOutcome PlayRecording(const SessionOptions& options, const InputRecording& recording);

// `tollmere replay FILE`: prints the final hash; 0 when it is the recorded one, 1 when it
// differs, 2 when the file cannot be read, StopSignals::kStoppedExitCode when a stop signal ended
// it first.
int RunReplay(const SessionOptions& options, const std::filesystem::path& file);

}  // namespace Tollmere::App
