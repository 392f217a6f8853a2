#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTemplate/LoadingScript.h"
#include "MenuTemplate/StartScript.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InterfaceFixture.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

namespace MenuTemplate {
namespace {

using namespace Tollmere::Platform;

// The start page, the loading page with its bar, and the demo selection, wired as a scene
// wires them; the bar's range is the test's.
class LoadingTest : public Tollmere::Testing::InterfaceFixture {
protected:
    void BuildPages(float barMaximum) {
        Build([&](Scene&) {
            SceneObject& root = canvas->GetSceneObject();
            start = &root.AddComponent<StartScript>();
            start->startingPage = &AddBox("StartingPage", {0, 0}, {1080, 1920});
            start->loading = &AddBox("Loading", {0, 0}, {1080, 1920});
            start->DemoSelect = &AddBox("DemoSelect", {0, 0}, {1080, 1920});
            start->loading->SetActive(false);
            start->DemoSelect->SetActive(false);
            play = &AddBox("PlayButton", {400, 800}, {280, 120}, start->startingPage.Get())
                        .AddComponent<Button>();
            start->play = play;

            // On an object that is up from the start: its first frame zeroes the value, which
            // must not come after the bar has begun.
            loading = &AddBox("LoadingScript", {0, 0}, {1, 1}).AddComponent<LoadingScript>();
            bar = &AddBox("Bar", {100, 900}, {800, 60}, start->loading.Get()).AddComponent<Slider>();
            bar->maxValue = barMaximum;
            label = &AddBox("LoadText", {100, 700}, {800, 60}, start->loading.Get()).AddComponent<Text>();
            loading->loadingProgress = bar;
            loading->loadText = label;
            loading->startScript = start;
            start->loadingScript = loading;
        });
        RunFrames(1);  // first frames: Play gets its listener
    }

    StartScript* start = nullptr;
    LoadingScript* loading = nullptr;
    Button* play = nullptr;
    Slider* bar = nullptr;
    Text* label = nullptr;
};

TEST_F(LoadingTest, PlaySwapsTheStartPageForTheBarWhichReachesTheDemoSelectionAfter200Frames) {
    BuildPages(100.0f);
    ASSERT_TRUE(play->Click());
    EXPECT_FALSE(start->startingPage->ActiveSelf());
    EXPECT_TRUE(start->loading->ActiveSelf());
    // The first step runs with the press.
    EXPECT_EQ(bar->Value(), 0.5f);
    std::vector<std::string> shown{label->text};
    for (int frame = 2; frame <= 199; ++frame) {
        RunFrames(1);
        if (frame <= 3) {
            shown.push_back(label->text);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0.5", "1", "1.5"}));
    EXPECT_EQ(label->text, "99.5");
    EXPECT_FALSE(start->DemoSelect->ActiveSelf());
    EXPECT_TRUE(start->loading->ActiveSelf());

    RunFrames(1);  // step 200
    EXPECT_EQ(label->text, "100");
    EXPECT_TRUE(start->DemoSelect->ActiveSelf());
    EXPECT_FALSE(start->loading->ActiveSelf());

    // The routine ends on its next step: nothing moves on.
    RunFrames(5);
    EXPECT_EQ(loading->loadValue, 100.0f);
    EXPECT_EQ(label->text, "100");
}

TEST_F(LoadingTest, ABarWhoseRangeEndsBelowOneHundredNeverEndsTheRoutineNorShowsTheSelection) {
    BuildPages(50.0f);
    ASSERT_TRUE(play->Click());
    RunFrames(400);
    EXPECT_EQ(bar->Value(), 50.0f);
    EXPECT_FALSE(start->DemoSelect->ActiveSelf());
    EXPECT_TRUE(start->loading->ActiveSelf());
    const float before = loading->loadValue;
    RunFrames(1);
    EXPECT_EQ(loading->loadValue, before + 0.5f) << "the routine is still stepping";
}

TEST_F(LoadingTest, TheRoutineStopsQuietlyWhenTheLoadingScriptGoesAway) {
    BuildPages(100.0f);
    ASSERT_TRUE(play->Click());
    RunFrames(10);
    GetEngine().Destroy(*loading);
    RunFrames(3);  // the routine, owned by the start page, must not touch the destroyed bar script
    const std::string frozen = label->text;
    RunFrames(3);
    EXPECT_EQ(label->text, frozen);
}

}  // namespace
}  // namespace MenuTemplate
