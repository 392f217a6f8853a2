#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Scene.h"
#include "Platform/Services/Clock.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Log.h"
#include "Platform/Services/PublisherSdk.h"
#include "Platform/Services/Random.h"
#include "Platform/Store/SettingsStore.h"

namespace Tollmere::Testing {

// The smallest running engine: null and recording backends, a manual wall clock, an
// in-memory store and an empty scene 0 that a test fills through Build().
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    Platform::Engine& GetEngine() { return *engine; }
    Platform::Scene& GetScene() { return *engine->ActiveScene(); }

    // Builds objects in the scene under one build scope, as a scene builder does.
    template <class Function>
    void Build(Function&& build) {
        Platform::BuildScope scope(*engine);
        build(GetScene());
    }

    void RunFrames(int count);
    std::uint64_t Frame() const { return engine->Clock().frame; }

    Platform::Log log;
    std::unique_ptr<Platform::SettingsStore> store;
    Platform::ManualClock clock{1'700'000'000.0};
    Platform::Random random{1};
    Platform::RecordingHaptics haptics{true};
    Platform::RecordingPublisherSdk sdk;
    std::unique_ptr<Platform::Engine> engine;
};

}  // namespace Tollmere::Testing
