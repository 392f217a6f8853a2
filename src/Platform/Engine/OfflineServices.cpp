/*
 * Lends an engine pointers to the backends held here and moves the clock and recorders on at each
 * frame start.
 */
#include "Platform/Engine/OfflineServices.h"

#include "Platform/Core/Scene.h"

namespace Tollmere::Platform {

EngineServices OfflineServices::Services() {
    EngineServices services;
    services.log = &log;
    services.store = store.get();
    services.clock = &clock;
    services.random = &random;
    services.haptics = &haptics;
    services.sdk = &sdk;
    // Captures this object's address, so it must stay in place while the engine runs.
    services.onFrameStart = [this](std::uint64_t frame, double seconds) {
        clock.Advance(seconds);
        haptics.SetFrame(frame);
        sdk.SetFrame(frame);
    };
    return services;
}

std::unique_ptr<Engine> OfflineServices::MakeEngineWithEmptyScene() {
    auto engine = std::make_unique<Engine>(Services());
    engine->Scenes().Register(0, [](Scene&) {});
    engine->Scenes().LoadImmediately(0);
    return engine;
}

}  // namespace Tollmere::Platform
