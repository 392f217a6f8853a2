/*
 * Runs a whole session frame by frame and checks on which frame the scene changes between start-up
 * (0), the main screen (1) and a level (2). Requests go out as CoreGameSignals and take effect
 * frames later, so the tests run on before they look at the scene index. The signals object is
 * fetched again for each raise because a switch replaces the scene's components.
 */
#include "Scripts/Managers/SceneLoader.h"

#include <gtest/gtest.h>

#include "Platform/Engine/Engine.h"
#include "Platform/Services/Log.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Support/SessionFixture.h"

namespace Tollmere::Scripts::Managers {
namespace {

using Signals::CoreGameSignals;

class SceneLoaderTest : public Testing::SessionFixture {};

TEST_F(SceneLoaderTest, StartUpAsksForTheMainScreenOnItsFirstFrameAndIsThereFromFrameThree) {
    Start();
    EXPECT_EQ(SceneIndex(), 0);
    RunFrames(1);
    ASSERT_NE(GetScene().Find("loadingPanel"), nullptr)
        << "the loading panel shows while the main screen loads";
    RunFrames(1);
    EXPECT_EQ(SceneIndex(), 1) << "the switch happens at the end of frame 2";
    RunFrames(1);
    EXPECT_EQ(Frame(), 3u);
    EXPECT_EQ(SceneIndex(), 1);
    EXPECT_EQ(GetScene().Find("loadingPanel"), nullptr) << "a fresh scene starts with its panel hidden";
    EXPECT_TRUE(Session().GetLog().Contains("Switched from scene 0 to scene 1."));
}

TEST_F(SceneLoaderTest, OutOfLivesChangesNoSceneInTheMainScreenAndLeavesALevelAfterTwoSeconds) {
    Start();
    ASSERT_TRUE(RunUntilScene(1));
    RunFrames(1);
    CoreGameSignals::Instance(GetEngine())->OnOutOfLives.Raise();
    // Five seconds at 60 frames a second, well past the two-second delay, so a late switch would
    // show.
    RunFrames(300);
    EXPECT_EQ(SceneIndex(), 1);

    CoreGameSignals::Instance(GetEngine())->OnLevelLoad.Raise(2);
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(1);
    CoreGameSignals::Instance(GetEngine())->OnOutOfLives.Raise();
    const std::uint64_t raisedAt = Frame();
    // Two seconds are 120 frames: after 119 the level must still stand, and the switch may come no
    // later than frame 121.
    RunFrames(119);
    EXPECT_EQ(SceneIndex(), 2);
    ASSERT_TRUE(RunUntilScene(1, 10));
    EXPECT_LE(Frame(), raisedAt + 121);
}

TEST_F(SceneLoaderTest, ReloadingTheLevelSceneBuildsFreshComponentsAndUnknownScenesAreIgnored) {
    Start();
    ASSERT_TRUE(RunUntilScene(1));
    CoreGameSignals::Instance(GetEngine())->OnLevelLoad.Raise(2);
    ASSERT_TRUE(RunUntilScene(2));
    // A Ref turns false once its component is gone, where a plain pointer would dangle.
    Platform::Ref<CoreGameSignals> first(CoreGameSignals::Instance(GetEngine()));
    CoreGameSignals::Instance(GetEngine())->OnLevelLoad.Raise(2);
    // The index is 2 before and after the reload, so it cannot tell when the reload is done. A
    // fixed number of frames is run instead.
    RunFrames(3);
    EXPECT_EQ(SceneIndex(), 2);
    EXPECT_FALSE(first) << "the old scene's components are gone";

    CoreGameSignals::Instance(GetEngine())->OnLevelLoad.Raise(7);
    RunFrames(3);
    EXPECT_EQ(SceneIndex(), 2);
    EXPECT_TRUE(Session().GetLog().Contains("Scene 7 does not exist"));
}

}  // namespace
}  // namespace Tollmere::Scripts::Managers
