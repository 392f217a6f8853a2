/*
 * Builds one run of the game from its options and steps it frame by frame. The constructor makes
 * the log, store, clock, random generator, haptics and SDK in an order where each can be given the
 * ones before it, then hands the engine pointers to them and loads the first scene. At the start
 * of a frame the engine calls back into the session, which counts the frame, moves a manual clock
 * and stamps the recorders it has. The session keeps ownership of the services, so they must
 * outlive the engine.
 */
#include "App/GameSession.h"

#include <cmath>

#include "App/Daily/DeviceDailyLevels.h"
#include "App/Replay/InputRecording.h"
#include "App/Replay/StateHash.h"
#include "Content/MenuTemplateDemo.h"
#include "Content/SceneBuilders.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Services/FilePublisherSdk.h"

namespace Tollmere::App {

using namespace Tollmere::Platform;

GameSession::GameSession(SessionOptions options) : _options(std::move(options)) {
    _log.SetEchoToStderr(_options.echoLog);
    _log.SetWarningsToStderr(_options.warningsToStderr);
    if (_options.logToDataDirectory && _options.persistentStore) {
        const std::filesystem::path file = _options.dataDirectory / kLogFileName;
        std::error_code ignored;
        // A failure here needs no handling of its own: WriteToFile then fails too, and the run
        // goes on with a warning.
        std::filesystem::create_directories(_options.dataDirectory, ignored);
        if (!_log.WriteToFile(file)) {
            _log.Warn("The log file " + file.string() + " cannot be written; the log stays in memory.");
        }
    }
    _store = _options.persistentStore ? SettingsStore::Open(_options.dataDirectory, _log)
                                      : SettingsStore::InMemory(_log);
    // The given values go into an in-memory store alone, so a replay's values never overwrite
    // those saved in the data folder.
    if (_options.initialStore && !_options.persistentStore) {
        for (const auto& [key, value] : *_options.initialStore) {
            switch (value.type) {
                case StoreValueType::Int:
                    _store->SetInt(key, value.intValue);
                    break;
                case StoreValueType::Float:
                    _store->SetFloat(key, value.floatValue);
                    break;
                case StoreValueType::Text:
                    _store->SetString(key, value.textValue);
                    break;
            }
        }
    }
    // This runs after the store is filled, so Begin gets the values the run really starts with.
    // Filling in a missing start time also makes the branch below choose the manual clock, so
    // recording and session share one start.
    if (_options.recorder) {
        if (!_options.manualClockStart) {
            _options.manualClockStart = SystemClock().Now();
        }
        _options.recorder->Begin(_options.seed, *_options.manualClockStart, _store->All());
    }

    if (_options.manualClockStart) {
        auto manual = std::make_unique<ManualClock>(*_options.manualClockStart);
        // The raw pointer keeps the concrete type within reach. It is taken before the move, which
        // leaves `manual` empty.
        _manualClock = manual.get();
        _clock = std::move(manual);
    } else {
        _clock = std::make_unique<SystemClock>();
    }
    _random = std::make_unique<Random>(_options.seed);
    if (_options.randomState && !_random->Restore(*_options.randomState)) {
        _log.Write("The random generator state given is not one; the generator starts from the seed.");
    }

    if (_options.recordHaptics) {
        auto recorder = std::make_unique<RecordingHaptics>(true);
        _hapticsRecorder = recorder.get();
        _haptics = std::move(recorder);
    } else if (!_options.deviceHaptics) {
        _haptics = std::make_unique<NoHaptics>();
    }
    if (_options.recordSdk) {
        auto recorder = std::make_unique<RecordingPublisherSdk>();
        _sdkRecorder = recorder.get();
        _sdk = std::move(recorder);
    } else {
        _sdk = std::make_unique<FilePublisherSdk>(_options.dataDirectory, *_clock, _log);
    }

    EngineServices services;
    services.log = &_log;
    services.store = _store.get();
    services.clock = _clock.get();
    services.random = _random.get();
    // _haptics is null just when a device was given and nothing is recorded. _options shares
    // ownership of that device for the whole session.
    services.haptics = _haptics ? _haptics.get() : _options.deviceHaptics.get();
    services.sdk = _sdk.get();
    services.raiseTap = _options.raiseTap;
    // _engine is read when the callback runs, not when it is made, so it can be set up before the
    // engine exists.
    services.onFrameStart = [this](std::uint64_t frame, double seconds) {
        ++_framesRun;
        if (_options.recorder) {
            _options.recorder->FrameStarting({_engine->ScreenWidth(), _engine->ScreenHeight()});
        }
        if (_manualClock) {
            AdvanceManualClock(seconds);
        }
        if (_hapticsRecorder) {
            _hapticsRecorder->SetFrame(frame);
        }
        if (_sdkRecorder) {
            _sdkRecorder->SetFrame(frame);
        }
    };
    services.onQuitting = [this] { _stateHashAtQuit = CurrentStateHash(*this); };
    _engine = std::make_unique<Engine>(std::move(services));
    _engine->InstallAudioDevice(_options.audioDevice);
    if (_options.recorder) {
        // The observer captures its own shared pointer, so the recorder lives as long as the
        // observer does.
        _engine->Input().SetFeedObserver([recorder = _options.recorder](glm::vec2 position, bool down) {
            recorder->PointerFed(position, down);
        });
    }
    _engine->Scenes().onSwitch = [this](int from, int to) {
        ++_sceneSwitches;
        // A negative `from` is no scene to name, so that switch is counted but not logged.
        if (from >= 0) {
            _log.Write("Switched from scene " + std::to_string(from) + " to scene " + std::to_string(to) +
                       ".");
        }
    };
    if (_options.scenes == SceneSet::MenuTemplateDemo) {
        Content::RegisterMenuTemplateDemo(*_engine);
    } else {
        _dailyLevels = std::make_unique<DeviceDailyLevels>(_options.content);
        Content::RegisterScenes(*_engine, _options.content, _dailyLevels.get());
    }
    // Loading comes last because building the scene may need the hooks, the audio device and the
    // registered scenes.
    _engine->Scenes().LoadImmediately(_options.firstScene);
}

GameSession::~GameSession() {
    // The engine goes first: its components still use the services while they tear down.
    _engine.reset();
}

bool GameSession::FinishRecording(std::string& error) {
    // Without a recorder the first test ends the expression: no hash is computed and `error` is
    // left as it was.
    return !_options.recorder || _options.recorder->Finish(StateHash(*this), error);
}

void GameSession::AdvanceManualClock(double seconds) {
    // Summing 1/60 s steps drifts: sixty of them fall short of a second, and the date text
    // (whole seconds) would lag. The clock is set from the frames run since it was last moved
    // by anything else, so a whole second of frames is a whole second.
    if (_manualClock->Now() != _clockLastSet) {
        _clockAnchor = _manualClock->Now();
        _framesSinceAnchor = 0;
        _secondsSinceAnchor = 0.0;
    }
    ++_framesSinceAnchor;
    _secondsSinceAnchor += seconds;
    const bool wholeFrames = std::abs(seconds - 1.0 / 60.0) < 1e-12;
    // From an anchor of 1000, the sixtieth frame of 1/60 s gives 1000 + 60/60, exactly 1001. For a
    // step of another length the plain sum is used.
    const double elapsed = wholeFrames ? static_cast<double>(_framesSinceAnchor) / 60.0 : _secondsSinceAnchor;
    _clockLastSet = _clockAnchor + elapsed;
    _manualClock->Set(_clockLastSet);
}

void GameSession::RunFrames(std::uint64_t count) {
    // Quit and stop are tested before a frame, never within one, so a frame once begun is finished
    // and a count of 0 runs nothing.
    for (std::uint64_t i = 0;
         i < count && !_engine->HasQuit() && !(_options.stopRequested && _options.stopRequested->load());
         ++i) {
        _engine->RunFrame(1.0 / 60.0);
    }
}

}  // namespace Tollmere::App
