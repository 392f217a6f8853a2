/*
 * Checks a looping finger stroke that belongs to a hint which is shown and hidden. The fixture
 * builds a hidden parent with the finger as its child and gives the child the stroke component.
 * The test then switches the parent on and off and measures how far the finger has moved from its
 * resting place.
 */
#include "Scripts/Objects/GrabHintStroke.h"

#include <gtest/gtest.h>

#include "Platform/Core/SceneObject.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Testing {
namespace {

using namespace Tollmere::Platform;

class GrabHintStrokeTest : public EngineFixture {
protected:
    void SetUp() override {
        Build([&](Scene& scene) {
            SceneObject& shown = scene.CreateObject("GrabHint");
            SceneObject& hand = scene.CreateObject("Finger", &shown);
            hand.GetTransform().SetLocalPosition(kPress);
            // The stroke is 1.5 units along z and takes one second, so it spans 60 frames and
            // Along should run from 0 to 1.5.
            auto& stroke = hand.AddComponent<Scripts::Objects::GrabHintStroke>();
            stroke.stroke = {0.0f, 0.0f, 1.5f};
            stroke.strokeSeconds = 1.0f;
            // Hidden before the first frame, so the test decides when the first stroke begins.
            shown.SetActive(false);
            hint = &shown;
            finger = &hand.GetTransform();
        });
    }
    float Along() const { return finger->LocalPosition().z - kPress.z; }

    static constexpr glm::vec3 kPress{0.0f, 0.2f, 0.1f};
    SceneObject* hint = nullptr;
    Transform* finger = nullptr;
};

TEST_F(GrabHintStrokeTest, TheFingerDrawsItsStrokeAgainAndAgainWhileShownAndStartsAfreshWhenShownAgain) {
    RunFrames(30);
    EXPECT_EQ(finger->LocalPosition(), kPress) << "a hidden hint does not move";

    hint->SetActive(true);
    RunFrames(30);
    EXPECT_GT(Along(), 0.3f);
    EXPECT_LT(Along(), 1.2f);
    EXPECT_FLOAT_EQ(finger->LocalPosition().x, kPress.x) << "it strokes straight ahead";
    EXPECT_FLOAT_EQ(finger->LocalPosition().y, kPress.y);
    // 59 frames since the hint was shown, one short of a full stroke; three more carry it over the
    // end and into the next.
    RunFrames(29);
    EXPECT_GT(Along(), 1.4f) << "near the stroke's end";
    RunFrames(3);
    EXPECT_LT(Along(), 0.1f) << "and back on the train for the next stroke";
    RunFrames(60 * 5);
    EXPECT_GE(Along(), 0.0f);
    EXPECT_LE(Along(), 1.5f);

    // The first touch hides the hint: the stroke stops where it is and starts from the train
    // the next time the hint shows.
    RunFrames(20);
    hint->SetActive(false);
    const glm::vec3 stoppedAt = finger->LocalPosition();
    RunFrames(10);
    EXPECT_EQ(finger->LocalPosition(), stoppedAt);
    hint->SetActive(true);
    // No frame has run since SetActive, so showing the hint must itself put the finger back.
    EXPECT_EQ(finger->LocalPosition(), kPress);
    RunFrames(15);
    EXPECT_GT(Along(), 0.0f);
}

}  // namespace
}  // namespace Tollmere::Testing
