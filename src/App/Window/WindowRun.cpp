#include "App/Window/WindowRun.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "App/StopSignals.h"
#include "App/Window/FramePacer.h"
#include "App/Window/GlSurface.h"
#include "App/Window/GlWindow.h"
#include "App/Window/LevelJump.h"
#include "App/Window/WindowCoordinates.h"
#include "Content/GameClips.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/SdlMixerAudioDevice.h"
#include "Platform/Core/Engine.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Render/DrawFingerprint.h"
#include "Platform/Render/GL/GlRenderer.h"
#include "Platform/Services/SdlHaptics.h"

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

double SecondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int RunWindow(SessionOptions session, const WindowOptions& options) {
    std::string error;
    GlWindowSettings settings;
    settings.size = options.size;
    const std::optional<GlSurface> surface = OpenGlSurface(settings, error);
    if (!surface) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 3;
    }
    GlWindow* const window = surface->window.get();
    Platform::GlRenderer* const renderer = surface->renderer.get();
    glm::ivec2 drawable = window->DrawableSize();
    renderer->SetTarget(drawable, false);
    ApplyDrawableSize(drawable);

    const std::shared_ptr<Platform::SdlHaptics> rumble = Platform::SdlHaptics::OpenFirstController();
    session.deviceHaptics = rumble;
    session.echoLog = true;
    GameSession game(std::move(session));
    Platform::Engine& engine = game.GetEngine();

    Content::GameClips::Get();  // synthesised now rather than on the first sound
    const std::unique_ptr<Platform::SdlMixerAudioDevice> audio =
        Platform::SdlMixerAudioDevice::Open(game.GetLog());
    Platform::AudioService::Install(audio.get());

    PointerFeed pointer(engine.Input(), *window);
    std::optional<LevelJump> jump;
    if (options.level) {
        jump.emplace(*options.level);
    }
    FramePacer pacer;
    double last = SecondsNow();
    bool running = true;
    bool redraw = true;
    std::optional<std::uint64_t> shownDigest;
    std::uint64_t pendingDigest = 0;
    while (running && !engine.HasQuit() && !StopSignals::Requested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                running = false;  // the window closed (SIGTERM and SIGINT come through StopSignals)
            } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                         event.window.event == SDL_WINDOWEVENT_EXPOSED)) {
                redraw = true;
            } else {
                pointer.Handle(event);
            }
        }
        if (!running) {
            break;
        }
        if (const glm::ivec2 now = window->DrawableSize(); now != drawable && now.x > 0 && now.y > 0) {
            drawable = now;
            renderer->SetTarget(drawable, false);
            ApplyDrawableSize(drawable);
            redraw = true;
        }

        const double time = SecondsNow();
        const int frames = pacer.Advance(time - last);
        last = time;
        for (int i = 0; i < frames && !engine.HasQuit(); ++i) {
            if (jump) {
                jump->Update(game);
            }
            game.RunFrames(1);
        }
        if (rumble) {
            rumble->Update();
        }
        // A frame that would look like the one on the screen is not drawn again: a still screen
        // costs no drawing, only the digest.
        bool changed = redraw;
        if (frames > 0 && !redraw && !engine.HasQuit()) {
            const std::uint64_t digest =
                engine.ActiveScene() ? Platform::DrawFingerprint(*engine.ActiveScene()) : 0;
            changed = !shownDigest || digest != *shownDigest;
            pendingDigest = digest;
        }
        if (changed && !engine.HasQuit()) {
            if (redraw) {
                pendingDigest = engine.ActiveScene() ? Platform::DrawFingerprint(*engine.ActiveScene()) : 0;
            }
            renderer->Draw(engine.ActiveScene());
            window->Swap();
            shownDigest = pendingDigest;
            redraw = false;
            if (options.exitAfterFirstFrame &&
                engine.Scenes().ActiveSceneIndex() == LevelJump::kMainScreenScene) {
                break;
            }
        }
        // Sleep until the next frame is due or an event arrives; the event stays queued.
        const double wait = pacer.SecondsUntilNextFrame();
        if (wait > 0.0005) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)));
        }
    }

    game.Quit();
    Platform::AudioService::Install(nullptr);
    if (std::string recordError; !game.FinishRecording(recordError)) {
        std::fprintf(stderr, "%s\n", recordError.c_str());
        return 1;
    }
    return 0;
}

}  // namespace Tollmere::App
