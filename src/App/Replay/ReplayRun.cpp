/*
 * Plays a recording again in a headless session and judges whether it ended where the recorded run
 * did. RunReplay reads the file and hands it to PlayRecording, which picks the window or the
 * driver player. Both build a session from the recorded seed, clock and store, feed the inputs by
 * frame count, quit the session and only then take its hash. The outcome goes back to RunReplay,
 * which turns it into printed text and an exit code.
 */
#include "App/Replay/ReplayRun.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>

#include "App/Driver/BuiltInCommands.h"
#include "App/Driver/Driver.h"
#include "App/Driver/GameFeatures.h"
#include "App/Driver/SignalRecorder.h"
#include "App/Replay/StateHash.h"
#include "App/StopSignals.h"
#include "App/Window/LevelJump.h"
#include "App/Window/WindowCoordinates.h"
#include "Platform/Input/PointerInput.h"

namespace Tollmere::App {

namespace {

// Keeps the caller's content but replaces what could differ between runs: seed, clock and saved
// values come from the recording.
SessionOptions ReplayOptions(const SessionOptions& base, const InputRecording& recording) {
    SessionOptions options = base;
    options.seed = recording.seed;
    options.manualClockStart = recording.clockStart;
    // With the store in memory and filled from the recording, the replay neither reads nor changes
    // the player's own saved values.
    options.persistentStore = false;
    options.initialStore = recording.store;
    options.recordHaptics = true;
    options.recordSdk = true;
    options.deviceHaptics = nullptr;
    options.echoLog = false;
    // A recorder left over from the base options would record the replay itself.
    options.recorder = nullptr;
    return options;
}

// A null flag means that nobody can ask for a stop.
bool StopAsked(const SessionOptions& options) {
    return options.stopRequested != nullptr && options.stopRequested->load();
}

ReplayOutcome PlayWindowRecording(const SessionOptions& base, const InputRecording& recording) {
    ReplayOutcome outcome;
    GameSession session(ReplayOptions(base, recording));
    std::optional<LevelJump> jump;
    if (recording.level) {
        jump.emplace(*recording.level);
    }
    std::size_t next = 0;
    while (session.FramesRun() < recording.frames && !session.GetEngine().HasQuit() && !StopAsked(base)) {
        // Feeds each input whose frame equals the number of frames run, so the inputs must be in
        // frame order: one with a lower number than the current frame would hold back those behind
        // it. With inputs at frames 0, 0 and 2, two go in before the first frame, none before the
        // second and the last before the third.
        for (; next < recording.inputs.size() && recording.inputs[next].frame == session.FramesRun();
             ++next) {
            const RecordedInput& input = recording.inputs[next];
            if (input.kind == RecordedInput::Kind::Pointer) {
                session.GetEngine().Input().SetPointer(input.position, input.down);
            } else if (input.kind == RecordedInput::Kind::Screen) {
                ApplyDrawableSize(session.GetEngine(), input.screen);
            }
        }
        // Runs once per turn, after the inputs and before the frame.
        if (jump) {
            jump->Update(session);
        }
        session.RunFrames(1);
    }
    // Inputs that came after the last frame never meet the loop above: in a recording of 2 frames,
    // one marked frame 2 is still waiting here. Pointer events are fed before the quit; screen
    // sizes are passed over.
    for (; next < recording.inputs.size(); ++next) {
        if (recording.inputs[next].kind == RecordedInput::Kind::Pointer) {
            session.GetEngine().Input().SetPointer(recording.inputs[next].position,
                                                   recording.inputs[next].down);
        }
    }
    session.Quit();
    outcome.stopped = StopAsked(base);
    outcome.played = session.FramesRun() == recording.frames;
    if (!outcome.played) {
        outcome.problem = fmt::format("the game quit after {} of the {} recorded frames", session.FramesRun(),
                                      recording.frames);
    }
    outcome.frames = session.FramesRun();
    outcome.hash = StateHash(session);
    return outcome;
}

ReplayOutcome PlayDriverRecording(const SessionOptions& base, const InputRecording& recording) {
    ReplayOutcome outcome;
    // Declared before the session, which gets its tap through the options, so that it is destroyed
    // after the session.
    SignalRecorder signals;
    SessionOptions options = ReplayOptions(base, recording);
    options.raiseTap = signals.Tap();
    GameSession session(std::move(options));
    DriverRegistry registry;
    RegisterBuiltInCommands(registry);
    RegisterGameFeatures(registry);
    Driver driver(session, signals, registry);
    outcome.played = true;
    for (std::size_t i = 0; i < recording.inputs.size() && !driver.HasQuit() && !StopAsked(base); ++i) {
        const RecordedInput& input = recording.inputs[i];
        // Entries of other kinds are skipped, but they still count in the index `i` that a problem
        // names.
        if (input.kind != RecordedInput::Kind::DriverLine) {
            continue;
        }
        // A line that comes at another frame than it did when recorded means the run went its
        // own way before it: no later state could match.
        if (input.frame != session.FramesRun()) {
            outcome.played = false;
            outcome.problem = fmt::format("input {} came at frame {} when recorded, at frame {} now", i,
                                          input.frame, session.FramesRun());
            break;
        }
        driver.HandleLine(input.line);
    }
    driver.Quit();
    outcome.stopped = StopAsked(base);
    // Checked only while no problem is set, so that the earlier and more exact message about an
    // input is kept.
    if (outcome.played && session.FramesRun() != recording.frames) {
        outcome.played = false;
        outcome.problem =
            fmt::format("the run took {} frames, the recording {}", session.FramesRun(), recording.frames);
    }
    outcome.frames = session.FramesRun();
    outcome.hash = StateHash(session);
    return outcome;
}

}  // namespace

ReplayOutcome PlayRecording(const SessionOptions& options, const InputRecording& recording) {
    // Every mode other than "driver" is played as a window recording.
    return recording.mode == "driver" ? PlayDriverRecording(options, recording)
                                      : PlayWindowRecording(options, recording);
}

int RunReplay(const SessionOptions& options, const std::filesystem::path& file) {
    std::string error;
    const std::optional<InputRecording> recording = ReadRecording(file, error);
    if (!recording) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // A recording may ask for a billion frames: a stop signal ends it at the next frame.
    SessionOptions stoppable = options;
    // Set on a copy, and it takes the place of any stop flag the caller had given.
    stoppable.stopRequested = &StopSignals::Flag();
    const ReplayOutcome outcome = PlayRecording(stoppable, *recording);
    // Comes before the other checks because a stopped run usually falls short of the recorded
    // frames too, and would otherwise be reported as having gone apart.
    if (outcome.stopped) {
        std::fprintf(
            stderr, "%s: stopped by %s after %llu of the %llu recorded frames; the replay did not finish.\n",
            file.string().c_str(), StopSignals::Name(), static_cast<unsigned long long>(outcome.frames),
            static_cast<unsigned long long>(recording->frames));
        return StopSignals::kStoppedExitCode;
    }
    std::printf("%s\n", HashText(outcome.hash).c_str());
    // Flushed so that the hash comes out ahead of the messages on stderr, even when stdout is
    // buffered.
    std::fflush(stdout);
    if (!outcome.played) {
        std::fprintf(stderr, "%s: the replay went apart from the recording: %s.\n", file.string().c_str(),
                     outcome.problem.c_str());
        return 1;
    }
    if (outcome.hash != recording->hash) {
        std::fprintf(
            stderr,
            "%s: the replay ended on %s, the recorded run on %s: the game no longer plays these inputs "
            "the same way.\n",
            file.string().c_str(), HashText(outcome.hash).c_str(), HashText(recording->hash).c_str());
        return 1;
    }
    return 0;
}

}  // namespace Tollmere::App
