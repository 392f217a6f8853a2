#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/GameSession.h"
#include "Platform/Core/Scene.h"

namespace Tollmere::Testing {

// The whole game with its real scene builders and content, on null and recording backends, an
// in-memory store and a manual clock. Every raise of the hub is recorded by name.
class SessionFixture : public ::testing::Test {
protected:
    SessionFixture();
    ~SessionFixture() override;

    // Starts the session; a test may first change `options` or seed the store through
    // `PrepareStore`.
    void Start();
    App::GameSession& Session() { return *session; }
    Platform::Engine& GetEngine() { return session->GetEngine(); }
    Platform::Scene& GetScene() { return *session->GetEngine().ActiveScene(); }
    int SceneIndex() { return session->GetEngine().Scenes().ActiveSceneIndex(); }
    std::uint64_t Frame() { return session->GetEngine().Clock().frame; }
    void RunFrames(int count) { session->RunFrames(static_cast<std::uint64_t>(count)); }
    // Runs frames until the scene is `index` (at most `limit` frames); false if it never is.
    bool RunUntilScene(int index, int limit = 600);

    // Raises recorded since start, as "Class.Signal" or "Class.Signal(arg)".
    std::vector<std::string> raises;
    std::vector<std::uint64_t> raiseFrames;
    std::size_t CountRaises(const std::string& entry) const;

    App::SessionOptions options;
    // Runs on the loaded content before the session starts, for a test that needs it changed.
    std::function<void(Content::GameContent&)> adjustContent;
    std::unique_ptr<App::GameSession> session;
};

}  // namespace Tollmere::Testing
