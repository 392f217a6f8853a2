#include "App/Window/WindowRun.h"

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "App/Replay/InputRecording.h"
#include "App/StopSignals.h"
#include "App/Window/FramePacer.h"
#include "App/Window/GlSurface.h"
#include "App/Window/GlWindow.h"
#include "App/Window/LevelJump.h"
#include "App/Window/TurnFrames.h"
#include "App/Window/WindowCoordinates.h"
#include "App/Window/WindowHost.h"
#include "Content/GameClips.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/SdlMixerAudioDevice.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/GL/GlRenderer.h"
#include "Platform/Services/SdlHaptics.h"
#include "Platform/Services/Vibration.h"

namespace Tollmere::App {

namespace {

// Feeds the single pointer from the mouse or the first finger down. SDL also turns touches into
// mouse events; those are skipped so that a touch is not seen twice.
class PointerFeed {
public:
    PointerFeed(Platform::PointerInput& input, const GlWindow& window) : _input(input), _window(window) {}

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    // Motion carries the button state, so a drag keeps the pointer pressed while a
                    // plain hover moves it unpressed.
                    _input.SetPointer(FromWindow(event.motion.x, event.motion.y),
                                      (event.motion.state & SDL_BUTTON_LMASK) != 0);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    _input.SetPointer(FromWindow(event.button.x, event.button.y),
                                      event.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_FINGERDOWN:
                // The first finger is followed by its id until it lifts, and others are ignored
                // meanwhile. A second finger already down does not take over then; it takes a new
                // finger-down event.
                if (!_hasFinger) {
                    _hasFinger = true;
                    _finger = event.tfinger.fingerId;
                    _input.SetPointer(FromTouch(event.tfinger), true);
                }
                break;
            case SDL_FINGERMOTION:
                if (_hasFinger && _finger == event.tfinger.fingerId) {
                    _input.SetPointer(FromTouch(event.tfinger), true);
                }
                break;
            case SDL_FINGERUP:
                if (_hasFinger && _finger == event.tfinger.fingerId) {
                    _hasFinger = false;
                    _input.SetPointer(FromTouch(event.tfinger), false);
                }
                break;
            default:
                break;
        }
    }

private:
    // Asks the window for its sizes at each event, so a position is right even when a resize has
    // not yet reached the renderer.
    glm::vec2 FromWindow(int x, int y) const {
        return WindowPointToEnginePixels({static_cast<float>(x), static_cast<float>(y)}, _window.WindowSize(),
                                         _window.DrawableSize());
    }
    glm::vec2 FromTouch(const SDL_TouchFingerEvent& finger) const {
        return TouchToEnginePixels({finger.x, finger.y}, _window.DrawableSize());
    }

    Platform::PointerInput& _input;
    const GlWindow& _window;
    bool _hasFinger = false;
    SDL_FingerID _finger = 0;
};

#ifdef __EMSCRIPTEN__
// A page has one thread: WindowGame makes the clips itself before the first frame.
class ClipMaker {};
#else
// The sound clips, made on a thread that gives way to every other of the process: on a single
// core it runs in the time between frames, and the frames keep their pace.
class ClipMaker {
public:
    ClipMaker()
        : _thread([this] {
              // Per thread on Linux: only this one gives way. Refused, it runs as any other.
              static_cast<void>(setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kGiveWay));
              Content::GameClips::SynthesiseAll();
              _made.store(true);
          }) {}

    bool Made() const { return _made.load(); }

private:
    static constexpr int kGiveWay = 19;  // the highest nice value
    std::atomic<bool> _made{false};
    std::jthread _thread;  // last, so that it is joined before the flag goes
};
#endif

// The counter starts at an arbitrary moment, so only the difference between two calls has a
// meaning.
double SecondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Everything the window's game holds, kept together so that a host that runs the turns after
// RunWindow has returned (a browser page) has it all. Members go in reverse order: the sound
// before the game, the game before its GL surface.
class WindowGame : public WindowTurns {
public:
    WindowGame(GlSurface surface, std::shared_ptr<Platform::SdlHaptics> rumble, SessionOptions session,
               const WindowOptions& options)
        : _surface(std::move(surface)),
          _rumble(std::move(rumble)),
          _game(std::move(session)),
          _pointer(_game.GetEngine().Input(), *_surface.window),
          _exitAfterFirstFrame(options.exitAfterFirstFrame) {
        _drawable = _surface.window->DrawableSize();
        // A software rasteriser paints only what changed, into a picture that must last: the
        // window's own back buffer when it keeps it, saving a whole screen's copy a frame.
        if (_surface.renderer->IsSoftwareRasteriser()) {
            _surface.renderer->SetWindowKeepsItsPicture(_surface.window->KeepBackBufferWhenShown());
        }
        _surface.renderer->SetTarget(_drawable, false);
        ApplyDrawableSize(_game.GetEngine(), _drawable);
        if (options.level) {
            _jump.emplace(*options.level);
        }
        OpenSoundInAPage();
        _last = SecondsNow();
    }

    // Covers a host that drops the turns without finishing them; after an earlier Finish this
    // returns at once.
    ~WindowGame() override { Finish(); }

    int Finish() override {
        if (_finished) {
            return 0;
        }
        _finished = true;
        ReleaseTurnSaves(_game);
        _game.Quit();
        _game.GetEngine().InstallAudioDevice(nullptr);
        if (std::string recordError; !_game.FinishRecording(recordError)) {
            std::fprintf(stderr, "%s\n", recordError.c_str());
            return 1;
        }
        if (RecordingIsFull()) {
            std::fprintf(stderr, "%s\n", _game.Options().recorder->FullSentence().c_str());
            return 1;
        }
        return 0;
    }

    GameSession& Game() { return _game; }

    bool RecordingIsFull() const { return _game.Options().recorder && _game.Options().recorder->IsFull(); }

    bool Turn() override {
        _lastTurnDrew = false;
        Platform::Engine& engine = _game.GetEngine();
        if (engine.HasQuit() || StopSignals::Requested()) {
            return false;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                return false;  // the window closed (SIGTERM and SIGINT come through StopSignals)
            }
            if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                  event.window.event == SDL_WINDOWEVENT_EXPOSED)) {
                _redraw = true;
            } else {
                _pointer.Handle(event);
            }
        }
        if (RecordingIsFull()) {
            return false;  // before another frame: the recording must hold the whole run
        }
        if (const glm::ivec2 now = _surface.window->DrawableSize();
            now != _drawable && now.x > 0 && now.y > 0) {
            _drawable = now;
            _surface.window->FollowNewSize();
            _surface.renderer->SetTarget(_drawable, false);
            ApplyDrawableSize(_game.GetEngine(), _drawable);
            _redraw = true;
        }

        const double time = SecondsNow();
        int frames = _pacer.Advance(time - _last);
        _last = time;
        frames = RunTurnFrames(_game, _pacer, frames, [this] {
            if (_jump) {
                _jump->Update(_game);
            }
        });
        if (_rumble) {
            _rumble->Update();
        }
        // A frame that would look like the one on the screen is not drawn again: a still screen
        // costs no drawing, only gathering what it shows.
        bool changed = false;
        if ((frames > 0 || _redraw) && !engine.HasQuit()) {
            _frame.Build(engine.ActiveScene(), _surface.renderer->TargetSize());
            changed = _redraw || !_shownDigest || _frame.Fingerprint() != *_shownDigest;
        }
        if (changed) {
            _surface.renderer->Draw(_frame);
            _lastTurnDrew = true;
            // A window that was uncovered or resized may have lost any part of its picture.
            if (_redraw || _surface.renderer->LastPaintedWhole()) {
                _surface.window->Swap();
            } else {
                _surface.window->Swap(_surface.renderer->LastPaintedRegions());
            }
            _shownDigest = _frame.Fingerprint();
            _redraw = false;
            if (_exitAfterFirstFrame && !_saidFirstFrame &&
                engine.Scenes().ActiveSceneIndex() == LevelJump::kMainScreenScene) {
                // When the frame was done, on the clock every process shares, for the timing
                // that started this one.
                Platform::GlRenderer::WaitUntilDrawn();
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("first frame at %.6f\n", std::chrono::duration<double>(now).count());
                std::fflush(stdout);
                _saidFirstFrame = true;
            }
        }
        ReleaseTurnSaves(_game);
        StartSoundOnceTheStartIsShown();
        // The start-up is over once the sound device is open too (or known to be missing).
        if (_saidFirstFrame && _audioOpened) {
            return false;
        }
        return !engine.HasQuit();
    }

    // A turn that drew for a while has already waited that long: the first draw, which compiles
    // the shaders, took two frames' time, and sleeping a whole frame after it on top only
    // delayed the main screen.
    double SecondsUntilNextTurn() const override {
        return _pacer.SecondsUntilNextFrame(SecondsNow() - _last);
    }
    bool LastTurnDrew() const override { return _lastTurnDrew; }

private:
    void OpenAudio() {
        _audio = Platform::SdlMixerAudioDevice::Open(_game.GetLog());
        _audioOpened = true;
        _game.GetEngine().InstallAudioDevice(_audio.get());
    }

    // A page has one thread: its clips are made and its sound device opened before the first
    // frame. A desktop's wait until the start is shown.
    void OpenSoundInAPage() {
#ifdef __EMSCRIPTEN__
        Content::GameClips::SynthesiseAll();
        OpenAudio();
#endif
    }

    // Once the start is on the screen (a frame shown, and its scene on its second frame: the one
    // the player stays in), the sound clips are made, and once they are the sound device opens
    // (its library loads): the first frames wait for neither, on one core or many. Sounds asked
    // for before go unheard; the music, which loops, starts on the frame after.
    void StartSoundOnceTheStartIsShown() {
#ifndef __EMSCRIPTEN__
        if (_audioOpened || !_shownDigest || _game.FramesInActiveScene() < 2) {
            return;
        }
        if (!_clips) {
            _clips = std::make_unique<ClipMaker>();
        } else if (_clips->Made()) {
            OpenAudio();
        }
#endif
    }

    std::unique_ptr<ClipMaker> _clips;
    GlSurface _surface;
    std::shared_ptr<Platform::SdlHaptics> _rumble;
    GameSession _game;
    std::unique_ptr<Platform::SdlMixerAudioDevice> _audio;
    bool _audioOpened = false;
    PointerFeed _pointer;
    std::optional<LevelJump> _jump;
    FramePacer _pacer;
    glm::ivec2 _drawable{0};
    double _last = 0.0;
    bool _redraw = true;
    bool _lastTurnDrew = false;
    bool _finished = false;
    // What the frame shows, gathered once and both compared and drawn.
    Platform::DrawList _frame;
    std::optional<std::uint64_t> _shownDigest;
    bool _exitAfterFirstFrame = false;
    bool _saidFirstFrame = false;
};

}  // namespace

int RunWindow(SessionOptions session, const WindowOptions& options) {
    std::string error;
    GlWindowSettings settings;
    settings.size = options.size;
    std::optional<GlSurface> surface = OpenGlSurface(settings, error);
    if (!surface) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 3;
    }
    std::shared_ptr<Platform::SdlHaptics> rumble = Platform::SdlHaptics::OpenFirstController();
    // A controller's rumble where one is plugged in, else a phone's vibration motor.
    session.deviceHaptics = rumble ? rumble : Platform::OpenVibrationMotor();
    session.logToDataDirectory = true;
    session.warningsToStderr = true;
    auto game =
        std::make_unique<WindowGame>(std::move(*surface), std::move(rumble), std::move(session), options);
    GameSession& running = game->Game();
    return RunWindowTurns(std::move(game), running);
}

}  // namespace Tollmere::App
