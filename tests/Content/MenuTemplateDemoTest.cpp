/*
 * Walks the menu template's demo scene by pressing buttons by name, then checks which objects can
 * be found and what their labels say. SetUp picks the scene set, starts the session and runs one
 * frame, so each test begins on the start page. The order of presses matters: a button can be
 * clicked only while its object is active, so a page is opened before its widgets are used and
 * left through BackButton before the next is opened.
 */
#include "Content/MenuTemplateDemo.h"

#include <gtest/gtest.h>

#include <string>

#include "MenuTemplate/Map.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Animator.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Support/SessionFixture.h"

namespace Tollmere::Content {
namespace {

using namespace Tollmere::Platform;

// The demo scene as `tollmere demo menu-template` shows it, driven by its buttons.
class MenuTemplateDemoTest : public Testing::SessionFixture {
protected:
    void SetUp() override {
        options.scenes = App::SceneSet::MenuTemplateDemo;
        Start();
        RunFrames(1);
    }

    // A missing object is reported as a failure here, but an object without a T gives null
    // silently, so callers check the pointer themselves.
    template <class T>
    T* ComponentOf(const std::string& name) {
        SceneObject* found = GetScene().Find(name);
        EXPECT_NE(found, nullptr) << "no active " << name;
        return found ? found->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& name) { return GetScene().Find(name) != nullptr; }
    // A failed ASSERT leaves only this helper: the calling test carries on, and its later
    // expectations may fail as a result.
    void Click(const std::string& name) {
        SceneObject* found = GetScene().Find(name);
        ASSERT_NE(found, nullptr) << "no active " << name;
        Button* button = found->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << name << " is not a button";
        ASSERT_TRUE(button->Click()) << name << " did not click";
    }
    std::string TextOf(const std::string& name) {
        const Text* label = ComponentOf<Text>(name);
        return label ? label->text : "<no label>";
    }

    // Start page, then the bar all the way to the demo selection.
    void OpenSelection() {
        Click("PlayButton");
        // The press makes the first step, so 199 frames bring the bar to step 200, where 200 x 0.5
        // = 100 opens the selection.
        RunFrames(199);
    }
};

TEST_F(MenuTemplateDemoTest, PlayFillsTheBarAndTheSelectionReplacesItOnTheTwoHundredthStep) {
    EXPECT_TRUE(Shown("StartingPage"));
    EXPECT_TRUE(Shown("GemsAndCoin"));
    Click("PlayButton");
    EXPECT_FALSE(Shown("StartingPage"));
    EXPECT_EQ(TextOf("LoadText"), "0.5");
    // 0.5 from the press plus 198 x 0.5 gives 99.5, one step short of the end.
    RunFrames(198);
    EXPECT_EQ(TextOf("LoadText"), "99.5");
    EXPECT_FALSE(Shown("DemoSelect"));
    RunFrames(1);
    EXPECT_TRUE(Shown("DemoSelect"));
    EXPECT_FALSE(Shown("Loading"));
}

TEST_F(MenuTemplateDemoTest, EveryWidgetPageOpensFromTheSelectionAndDoesItsJob) {
    OpenSelection();
    ASSERT_TRUE(Shown("DemoSelect"));

    Click("Open1");
    Click("BefriendAda");
    EXPECT_EQ(TextOf("outPutText"), "Ada  Is Now Your Friend");
    Click("BefriendNobody");
    EXPECT_EQ(TextOf("outPutText"), "  Is Now Your Friend");
    Click("BackButton");
    EXPECT_TRUE(Shown("DemoSelect"));
    EXPECT_FALSE(Shown("NotificationPage"));

    Click("Open3");
    Click("CloseButton");
    EXPECT_FALSE(Shown("ClosablePanel"));
    EXPECT_FALSE(Shown("CloseButton"));
    Click("OpenPanelButton");
    EXPECT_TRUE(Shown("ClosablePanel"));
    EXPECT_TRUE(Shown("CloseButton"));
    Click("BackButton");

    Click("Open4");
    Click("Potion");
    EXPECT_TRUE(Shown("itemDescriptionWindow"));
    Click("Sword");  // the window is open: nothing changes
    Click("CloseDescriptionButton");
    EXPECT_FALSE(Shown("itemDescriptionWindow"));
    // With the window closed, the same press now takes effect.
    Click("Sword");
    EXPECT_EQ(TextOf("ItemName"), "Sword");
    Click("BackButton");

    Click("Open5");
    RunFrames(1);  // the map's first frame takes its measures
    auto* map = ComponentOf<MenuTemplate::Map>("Viewport");
    ASSERT_NE(map, nullptr);
    // The room on each side is half the map's size less half the viewport's, so 450 and 350 mean a
    // map 900 wider and 700 taller than its viewport.
    EXPECT_EQ(map->HorizontalPixel, 450.0f);
    EXPECT_EQ(map->VerticalPixel, 350.0f);
    Click("BackButton");

    Click("Open6");
    RunFrames(1);
    EXPECT_TRUE(Shown("textOFF"));
    EXPECT_FALSE(Shown("textON"));
    Click("BackButton");

    Click("Open7");
    RunFrames(1);
    Click("PlayAnimationButton");
    RunFrames(2);
    const Animator* badge = ComponentOf<Animator>("AnimatedBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->IsPlaying());
    Click("BackButton");
    EXPECT_TRUE(Shown("DemoSelect"));
}

}  // namespace
}  // namespace Tollmere::Content
