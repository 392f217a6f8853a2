#pragma once

#include <memory>

#include "Platform/Engine/Engine.h"
#include "Platform/Services/Clock.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Log.h"
#include "Platform/Services/PublisherSdk.h"
#include "Platform/Services/Random.h"
#include "Platform/Store/SettingsStore.h"

namespace Tollmere::Platform {

// Backends for a run with no device and no files behind it (tests, benchmarks): an in-memory
// store, a wall clock that the frames move, recorders for haptics and the publisher, one
// seeded random generator.
struct OfflineServices {
    Log log;
    std::unique_ptr<SettingsStore> store = SettingsStore::InMemory(log);
    ManualClock clock{1'700'000'000.0};
    Random random{1};
    RecordingHaptics haptics{true};
    RecordingPublisherSdk sdk;

    // The engine's view of these backends. They must outlive the engine.
    EngineServices Services();
    // An engine on these backends with an empty scene 0 already loaded.
    std::unique_ptr<Engine> MakeEngineWithEmptyScene();
};

}  // namespace Tollmere::Platform
