/*
 * Presses a Button through the event system and checks its colour, hold state and local scale.
 * Colour follows the press at once, while the scale eases over frames as a factor on the object's
 * resting scale.
 */
#include "Platform/UI/Button.h"

#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "Platform/Core/FrameClock.h"

namespace Tollmere::Platform {
namespace {

class ButtonTest : public Testing::InterfaceFixture {
protected:
    void SetUp() override {
        Build([&](Scene&) {
            button = &AddBox("Play", {100, 100}, {200, 200}).AddComponent<Button>();
            button->pressedScale = 0.9f;
            button->pressSeconds = 0.1f;
            // Unequal axes show that the factor multiplies each one: held down, x goes to 1.8 and
            // z to 0.9.
            button->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
        });
        RunFrames(1);
    }

    glm::vec3 Scale() const { return button->GetTransform().LocalScale(); }

    Button* button = nullptr;
};

TEST_F(ButtonTest, ShrinksWhileHeldAndComesBackToItsOwnScaleOnRelease) {
    // The game is paused: interface feedback still runs.
    GetEngine().Clock().SetTimeScale(0.0f);
    Press({200, 200});
    EXPECT_EQ(button->DisplayColour(), button->pressedColour);
    // Three frames are 0.05 s of the 0.1 s press, so the factor is midway between 1 and 0.9.
    RunFrames(3);  // half way down
    EXPECT_NEAR(Scale().x, 2.0f * 0.95f, 1e-4f);
    RunFrames(10);
    EXPECT_NEAR(Scale().x, 2.0f * 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(Scale().z, 0.9f);

    Release({200, 200});
    EXPECT_EQ(button->DisplayColour(), button->normalColour);
    RunFrames(10);
    // Exact equality, so repeated scaling must leave no rounding drift in the resting scale.
    EXPECT_EQ(Scale(), glm::vec3(2.0f, 2.0f, 1.0f));
    EXPECT_FLOAT_EQ(button->FeedbackScale(), 1.0f);
}

TEST_F(ButtonTest, NotInteractableShowsTheDisabledColourAndNoFeedback) {
    button->interactable = false;
    EXPECT_EQ(button->DisplayColour(), button->disabledColour);
    EXPECT_FALSE(button->Click());
    Press({200, 200});
    RunFrames(10);
    EXPECT_EQ(Scale(), glm::vec3(2.0f, 2.0f, 1.0f));
    EXPECT_FALSE(button->IsHeld());
}

TEST_F(ButtonTest, DeactivatedWhileHeldRestoresItsScale) {
    Press({200, 200});
    // Stops halfway through the shrink, so there is a changed scale to restore.
    RunFrames(3);
    button->GetSceneObject().SetActive(false);
    EXPECT_EQ(Scale(), glm::vec3(2.0f, 2.0f, 1.0f));
    EXPECT_FALSE(button->IsHeld());
}

}  // namespace
}  // namespace Tollmere::Platform
