/*
 * Checks what the engine refuses, postpones or gives up on while a frame is running. The tests put
 * code inside a frame, through the duringFrame callback or a routine, run it with RunFrames, then
 * compare the engine's flags and frame count and, in some tests, the hooks a witness logged in
 * g_events. Setup has already run frame 1, so the frame each test starts with is frame 2.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/SceneManager.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Routines/Behaviour.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

std::vector<std::string> g_events;

struct Witness : Behaviour {
    void OnFrame() override { g_events.push_back("frame " + std::to_string(Engine().Clock().frame)); }
    void OnQuit() override { g_events.push_back("quit"); }
    void OnDeactivate() override { g_events.push_back("deactivate"); }
};

class FrameGuardTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        g_events.clear();
        // Scene 1 is known from the start, so a refused load in a test is due to the running frame
        // and not to an unknown index.
        GetEngine().Scenes().Register(1, [](Scene& scene) { scene.CreateObject("next"); });
        Build([&](Scene& scene) { scene.CreateObject("witness").AddComponent<Witness>(); });
        RunFrames(1);
        // Drops what frame 1 logged, so expected lists begin with "frame 2".
        g_events.clear();
    }
};

TEST_F(FrameGuardTest, CallsThatWouldTearTheFrameApartAreRefusedInsideIt) {
    int reentered = 0;
    // Starts as true so that only the refused call's own result can turn it false.
    bool loaded = true;
    GetEngine().duringFrame = [&] {
        EXPECT_NONFATAL_FAILURE(GetEngine().RunFrame(), "inside a frame");
        EXPECT_NONFATAL_FAILURE(loaded = GetEngine().Scenes().LoadImmediately(1), "LoadSceneAsync");
        ++reentered;
    };
    RunFrames(1);
    // The callback holds references to this test's locals, so it is taken out before they end.
    GetEngine().duringFrame = nullptr;
    EXPECT_EQ(reentered, 1);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(Frame(), 2u) << "the nested frame did not run";
    EXPECT_EQ(GetEngine().Scenes().ActiveSceneIndex(), 0) << "the scene was not swapped under the frame";
    EXPECT_EQ(g_events, (std::vector<std::string>{"frame 2"}));
    // Between frames both are allowed again.
    EXPECT_TRUE(GetEngine().Scenes().LoadImmediately(1));
}

TEST_F(FrameGuardTest, AQuitAskedForDuringAFrameWaitsForTheFrameToEnd) {
    GetEngine().duringFrame = [&] {
        GetEngine().Quit();
        g_events.push_back("asked");
        EXPECT_FALSE(GetEngine().HasQuit());
    };
    RunFrames(1);
    GetEngine().duringFrame = nullptr;
    EXPECT_TRUE(GetEngine().HasQuit());
    EXPECT_EQ(g_events, (std::vector<std::string>{"frame 2", "asked", "quit", "deactivate"}));
}

TEST_F(FrameGuardTest, AFrameCutShortByAnExceptionIsTheLastOne) {
    GetEngine().duringFrame = [] { throw std::runtime_error("broken"); };
    EXPECT_THROW(RunFrames(1), std::runtime_error);
    GetEngine().duringFrame = nullptr;
    EXPECT_TRUE(GetEngine().FrameWasInterrupted());
    EXPECT_FALSE(GetEngine().IsInFrame());
    EXPECT_NONFATAL_FAILURE(RunFrames(1), "cut short");
    // The broken frame was counted as 2, and the refused one after it added nothing.
    EXPECT_EQ(Frame(), 2u);
}

TEST_F(FrameGuardTest, AnExceptionOutOfARoutineCutsTheFrameShortAsOneFromAHookDoes) {
    struct Thrower : Behaviour {
        int resumed = 0;
        Routine Run() {
            co_await NextFrame{};
            ++resumed;
            throw std::runtime_error("broken in a routine");
        }
    };
    Thrower& thrower = GetScene().CreateObject("thrower").AddComponent<Thrower>();
    // The routine waits for the next frame before it throws, so the exception leaves through
    // RunFrames and not through StartRoutine.
    thrower.StartRoutine(thrower.Run());
    EXPECT_THROW(RunFrames(1), std::runtime_error);
    EXPECT_EQ(thrower.resumed, 1);
    EXPECT_TRUE(GetEngine().FrameWasInterrupted());
    EXPECT_FALSE(GetEngine().IsInFrame());
    EXPECT_NONFATAL_FAILURE(RunFrames(1), "cut short");
}

}  // namespace
}  // namespace Tollmere::Platform
