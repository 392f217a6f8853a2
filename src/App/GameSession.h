#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Content/GameContent.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Services/Clock.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Log.h"
#include "Platform/Services/PublisherSdk.h"
#include "Platform/Services/Random.h"
#include "Platform/Store/SettingsStore.h"

namespace Tollmere::App {

class InputRecorder;
class DeviceDailyLevels;

// What the session's scenes are: the game, or the menu template's demo in scene 0.
enum class SceneSet { Game, MenuTemplateDemo };

struct SessionOptions {
    SceneSet scenes = SceneSet::Game;
    std::filesystem::path dataDirectory;
    Content::GameContent content;
    std::uint64_t seed = 1;
    // Set: the wall clock starts here and moves with the frames (headless, driver, tests).
    // Empty: the operating system's clock.
    std::optional<double> manualClockStart;
    bool recordHaptics = false;  // a supported recorder instead of no haptics
    // A real device (the window's controller rumble); used unless recording. Empty: no haptics.
    std::shared_ptr<Platform::Haptics> deviceHaptics;
    bool recordSdk = false;         // a recorder instead of the analytics file
    bool echoLog = false;           // every log line on stderr as well (--verbose)
    bool warningsToStderr = false;  // the log's warnings on stderr as well (a player's run)
    // The log's lines also go to kLogFileName in the data folder (a player's run).
    bool logToDataDirectory = false;
    bool persistentStore = true;  // false: an in-memory store (tests)
    // With an in-memory store: the saved values it starts with (a replay).
    std::optional<Platform::SettingsStore::Values> initialStore;
    // Set: every pointer feed and screen size goes into it, with its frame, and the wall clock
    // moves with the frames from now on (so that the run can be played again).
    std::shared_ptr<InputRecorder> recorder;
    // The random generator's position to start from (Random::State of another run); empty: the
    // seed's start.
    std::optional<std::string> randomState;
    // The scene built at start-up: 0 (start-up, which opens the main screen), or another to
    // carry on a run in a fresh process from a scene switch of that run.
    int firstScene = 0;
    // Sees every raise of the session's engine, from scene 0's build on.
    Platform::RaiseTap raiseTap;
    // The sound device of the session's engine from scene 0's build on; null plays nothing. It
    // must outlive the session.
    Platform::AudioDevice* audioDevice = nullptr;
    // Set: RunFrames ends early once it holds true, so that a long step stops at the next frame
    // (a replay's on a stop signal).
    const std::atomic<bool>* stopRequested = nullptr;
};

// The current run's log, in the data folder of a window or headless run.
inline constexpr const char* kLogFileName = "tollmere.log";

// One run of the game: its services, its engine and its scenes, started in scene 0.
class GameSession {
public:
    explicit GameSession(SessionOptions options);
    ~GameSession();

    Platform::Engine& GetEngine() { return *_engine; }
    Platform::Log& GetLog() { return _log; }
    Platform::SettingsStore& Store() { return *_store; }
    Platform::ManualClock* ManualWallClock() { return _manualClock; }
    Platform::RecordingHaptics* HapticsRecorder() { return _hapticsRecorder; }
    Platform::RecordingPublisherSdk* SdkRecorder() { return _sdkRecorder; }
    // The daily levels made on this device; null in the menu template's demo.
    DeviceDailyLevels* DailyLevels() { return _dailyLevels.get(); }
    const SessionOptions& Options() const { return _options; }

    void RunFrames(std::uint64_t count);
    // Frames started since the session began.
    std::uint64_t FramesRun() const { return _framesRun; }
    // With a recorder: writes its file with the state hash of now. False, with `error`, when
    // it cannot; true without a recorder.
    bool FinishRecording(std::string& error);
    // Once quit: the state hash (App/Replay/StateHash.h) taken while quitting.
    std::optional<std::uint64_t> StateHashAtQuit() const { return _stateHashAtQuit; }
    // Scene switches since start-up, reloads of the same scene included: what a caller that spans
    // frames compares to see that the scene it began in is gone.
    std::uint64_t SceneSwitches() const { return _sceneSwitches; }
    void Quit() { _engine->Quit(); }

private:
    void AdvanceManualClock(double seconds);

    SessionOptions _options;
    Platform::Log _log;
    std::unique_ptr<Platform::SettingsStore> _store;
    std::unique_ptr<Platform::Clock> _clock;
    Platform::ManualClock* _manualClock = nullptr;
    double _clockAnchor = 0.0;
    double _clockLastSet = -1.0;
    std::uint64_t _framesSinceAnchor = 0;
    double _secondsSinceAnchor = 0.0;
    std::unique_ptr<Platform::Random> _random;
    std::unique_ptr<Platform::Haptics> _haptics;
    Platform::RecordingHaptics* _hapticsRecorder = nullptr;
    std::unique_ptr<Platform::PublisherSdk> _sdk;
    Platform::RecordingPublisherSdk* _sdkRecorder = nullptr;
    std::unique_ptr<DeviceDailyLevels> _dailyLevels;
    std::unique_ptr<Platform::Engine> _engine;
    std::uint64_t _sceneSwitches = 0;
    std::uint64_t _framesRun = 0;
    std::optional<std::uint64_t> _stateHashAtQuit;
};

}  // namespace Tollmere::App
