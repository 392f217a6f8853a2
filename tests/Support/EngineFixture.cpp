#include "Support/EngineFixture.h"

namespace Tollmere::Testing {

using namespace Tollmere::Platform;

EngineFixture::EngineFixture() {
    store = SettingsStore::InMemory(log);
    EngineServices services;
    services.log = &log;
    services.store = store.get();
    services.clock = &clock;
    services.random = &random;
    services.haptics = &haptics;
    services.sdk = &sdk;
    services.onFrameStart = [this](std::uint64_t frame, double seconds) {
        clock.Advance(seconds);
        haptics.SetFrame(frame);
        sdk.SetFrame(frame);
    };
    engine = std::make_unique<Engine>(std::move(services));
    engine->Scenes().Register(0, [](Scene&) {});
    engine->Scenes().LoadImmediately(0);
}

EngineFixture::~EngineFixture() {
    engine.reset();
}

void EngineFixture::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        engine->RunFrame(1.0 / 60.0);
    }
}

}  // namespace Tollmere::Testing
