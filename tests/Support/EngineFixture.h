#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Platform/Core/Scene.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/OfflineServices.h"

namespace Tollmere::Testing {

// The smallest running engine: null and recording backends, a manual wall clock, an
// in-memory store and an empty scene 0 that a test fills through Build().
class EngineFixture : public ::testing::Test, protected Platform::OfflineServices {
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

    std::unique_ptr<Platform::Engine> engine;
};

}  // namespace Tollmere::Testing
