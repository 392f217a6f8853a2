// The small widgets: notification, close button, two-state button, item description, on/off
// labels and the animation holder.
#include <gtest/gtest.h>

#include <string>

#include "MenuTemplate/CloseButton.h"
#include "MenuTemplate/CustomButton.h"
#include "MenuTemplate/ItemDescription.h"
#include "MenuTemplate/ItemDescriptionShow.h"
#include "MenuTemplate/Notification.h"
#include "MenuTemplate/OnOff.h"
#include "MenuTemplate/SlideAnimation.h"
#include "MenuTemplate/Switch_Slide.h"
#include "Platform/UI/Animator.h"
#include "Platform/UI/InterfaceFixture.h"
#include "Platform/UI/Text.h"

namespace MenuTemplate {
namespace {

using namespace Tollmere::Platform;

// The tests lay out objects in Build, wire the widgets' public fields by hand, then call the
// widgets directly or drive them with input and frames.
class MenuWidgetsTest : public Tollmere::Testing::InterfaceFixture {};

TEST_F(MenuWidgetsTest, NotificationAppendsTheFriendSuffixWithItsTwoLeadingSpaces) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // The suffix brings its own two spaces and nothing is trimmed, so an empty name still yields
    // text that starts with two spaces.
    const Case cases[] = {
        {"Ada", "Ada  Is Now Your Friend"},
        {"", "  Is Now Your Friend"},
        {"Two Words", "Two Words  Is Now Your Friend"},
    };
    Notification* notification = nullptr;
    Text* label = nullptr;
    Build([&](Scene&) {
        SceneObject& box = AddBox("Notice", {0, 0}, {600, 100});
        label = &box.AddComponent<Text>();
        notification = &box.AddComponent<Notification>();
        notification->outPutText = label;
    });
    // One label serves all the cases in turn, so a passing run also proves that a new notification
    // replaces the previous text instead of adding to it.
    for (const Case& c : cases) {
        notification->OutPutNotification(c.name);
        EXPECT_EQ(label->text, c.shown) << "for the name \"" << c.name << "\"";
    }
}

TEST_F(MenuWidgetsTest, CloseButtonHidesItsPanelAndItself) {
    SceneObject* panel = nullptr;
    CloseButton* close = nullptr;
    Build([&](Scene&) {
        panel = &AddBox("Panel", {0, 0}, {500, 500});
        // The cross is not placed under the panel, so hiding the panel cannot hide it as a side
        // effect. Close has to switch off both objects.
        close = &AddBox("Cross", {400, 400}, {100, 100}).AddComponent<CloseButton>();
        close->Panel = panel;
    });
    close->Close();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(close->GetSceneObject().ActiveSelf());
}

TEST_F(MenuWidgetsTest, CustomButtonShowsItsPressedLookWhileHeldAndLogsOnRelease) {
    CustomButton* custom = nullptr;
    SceneObject* normal = nullptr;
    SceneObject* pressed = nullptr;
    Build([&](Scene&) {
        SceneObject& holder = AddBox("CustomButton", {100, 100}, {300, 200});
        custom = &holder.AddComponent<CustomButton>();
        normal = &AddBox("NormalButton", {0, 0}, {300, 200}, &holder);
        pressed = &AddBox("PressedButton", {0, 0}, {300, 200}, &holder);
        // The pressed look is hidden by hand, so finding it active later can only be the work of
        // the press.
        pressed->SetActive(false);
        custom->NormalButton = normal;
        custom->PressedButton = pressed;
    });
    // Press and Release are sent separately so that the held state can be examined between them.
    Press({200, 200});
    EXPECT_FALSE(normal->ActiveSelf());
    EXPECT_TRUE(pressed->ActiveSelf());
    EXPECT_FALSE(log.Contains(CustomButton::kPressedLine)) << "pressing alone does not act";
    Release({200, 200});
    EXPECT_TRUE(normal->ActiveSelf());
    EXPECT_FALSE(pressed->ActiveSelf());
    // Stops the test here if nothing was logged, because calling back() on an empty list is
    // undefined. The release text must also be the last line in the log.
    ASSERT_FALSE(log.LinesSince(0).empty());
    EXPECT_EQ(log.LinesSince(0).back().text, " Called From Press Up");
}

// Builds one hidden window with two hidden entries, Sword at index 0 and Shield at index 1, plus
// one opener for each. An opener shares its entry's object name, and that name is what pairs them.
class ItemDescriptionTest : public MenuWidgetsTest {
protected:
    void SetUp() override {
        Build([&](Scene&) {
            window = &AddBox("Window", {0, 0}, {800, 400}).AddComponent<ItemDescription>();
            window->itemDescriptionWindow = &window->GetSceneObject();
            for (const char* name : {"Sword", "Shield"}) {
                SceneObject& entry = AddBox(name, {0, 0}, {800, 400}, &window->GetSceneObject());
                // Each entry is switched off on its own, so opening the window is not enough to
                // show one: the matching entry has to be activated too.
                entry.SetActive(false);
                window->objectList.emplace_back(&entry);
                // The opener is a separate object outside the window, so it stays active and can
                // be pressed while the window is hidden.
                auto& opener = AddBox(name, {0, 500}, {100, 100}).AddComponent<ItemDescriptionShow>();
                opener.itemDescription = window;
                (std::string(name) == "Sword" ? sword : shield) = &opener;
            }
            window->GetSceneObject().SetActive(false);
        });
    }

    // Reads the entry's own flag, which says nothing about whether the window around it is active.
    // Tests check the window separately.
    bool Shows(std::size_t entry) const { return window->objectList[entry]->ActiveSelf(); }

    ItemDescription* window = nullptr;
    ItemDescriptionShow* sword = nullptr;
    ItemDescriptionShow* shield = nullptr;
};

TEST_F(ItemDescriptionTest, PressOpensTheDescriptionNamedAfterTheItemsObject) {
    // Shield is the second entry, so code that simply showed the first one would fail here.
    shield->PressButton();
    EXPECT_TRUE(window->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(window->windowIsActive);
    EXPECT_FALSE(Shows(0));
    EXPECT_TRUE(Shows(1));
}

TEST_F(ItemDescriptionTest, AnOpenWindowIgnoresOtherItemsUntilItIsClosed) {
    sword->PressButton();
    shield->PressButton();
    EXPECT_TRUE(Shows(0));
    EXPECT_FALSE(Shows(1)) << "a second item does not pile onto the open window";

    window->HideItemDescription();
    EXPECT_FALSE(window->windowIsActive);
    EXPECT_FALSE(window->GetSceneObject().ActiveSelf());
    shield->PressButton();
    // Sword was shown before the window closed, so reopening for Shield must not bring the old
    // entry back with it.
    EXPECT_FALSE(Shows(0));
    EXPECT_TRUE(Shows(1));
}

TEST_F(ItemDescriptionTest, ANameWithoutADescriptionOpensNothing) {
    // Calls the window directly because no opener carries this name. A failed lookup must leave
    // both the flag and the window object untouched.
    window->ShowItemDescription("Bow");
    EXPECT_FALSE(window->windowIsActive);
    EXPECT_FALSE(window->GetSceneObject().ActiveSelf());
}

TEST_F(MenuWidgetsTest, OnOffLabelsFollowTheSlideSwitchWhichATapFlips) {
    Switch_Slide* slide = nullptr;
    OnOff* labels = nullptr;
    Build([&](Scene&) {
        slide = &AddBox("Switch", {100, 100}, {200, 100}).AddComponent<Switch_Slide>();
        labels = &AddBox("Labels", {0, 0}, {1, 1}).AddComponent<OnOff>();
        labels->textON = &AddBox("ON", {400, 100}, {100, 100});
        labels->textOFF = &AddBox("OFF", {400, 100}, {100, 100});
        labels->switchSlide = slide;
    });
    EXPECT_TRUE(labels->textON->ActiveSelf()) << "both show as built";
    // The labels are brought in line with the switch by a frame, not by the build. A switch that
    // has not been tapped counts as off.
    RunFrames(1);
    EXPECT_FALSE(labels->textON->ActiveSelf());
    EXPECT_TRUE(labels->textOFF->ActiveSelf());

    Tap({150, 150});
    // The tap changes the switch's own state at once, while the labels are compared only after
    // another frame has run.
    EXPECT_TRUE(slide->textIsOn);
    RunFrames(1);
    EXPECT_TRUE(labels->textON->ActiveSelf());
    EXPECT_FALSE(labels->textOFF->ActiveSelf());

    // A second tap at the same point must return to off, which tells a toggle from a tap that
    // merely switches on.
    Tap({150, 150});
    RunFrames(1);
    EXPECT_FALSE(labels->textON->ActiveSelf());
    EXPECT_TRUE(labels->textOFF->ActiveSelf());
}

TEST_F(MenuWidgetsTest, OnOffWithoutASwitchShowsOff) {
    OnOff* labels = nullptr;
    Build([&](Scene&) {
        labels = &AddBox("Labels", {0, 0}, {1, 1}).AddComponent<OnOff>();
        labels->textON = &AddBox("ON", {400, 100}, {100, 100});
        labels->textOFF = &AddBox("OFF", {400, 100}, {100, 100});
        // The labels start as the exact opposite of the expected result, so the component has to
        // change both of them.
        labels->textOFF->SetActive(false);
    });
    // With switchSlide left unset the frames must still run, and the missing switch is treated as
    // off.
    RunFrames(2);
    EXPECT_FALSE(labels->textON->ActiveSelf());
    EXPECT_TRUE(labels->textOFF->ActiveSelf());
}

TEST_F(MenuWidgetsTest, SlideAnimationTakesItsOwnObjectsAnimatorOnItsFirstFrame) {
    SlideAnimation* holder = nullptr;
    Animator* animator = nullptr;
    Build([&](Scene&) {
        SceneObject& badge = AddBox("Badge", {0, 0}, {100, 100});
        animator = &badge.AddComponent<Animator>();
        holder = &badge.AddComponent<SlideAnimation>();
    });
    // The holder does not look for the animator when it is created, so the field is still empty
    // after Build and may not be relied on before the first frame.
    EXPECT_FALSE(holder->anim);
    RunFrames(1);
    EXPECT_EQ(holder->anim.Get(), animator);
}

}  // namespace
}  // namespace MenuTemplate
