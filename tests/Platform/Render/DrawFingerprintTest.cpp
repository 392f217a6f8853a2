/*
 * Checks that a digest of the scene changes when something visible changes and stays equal
 * otherwise. SetUp builds one scene with seen and unseen objects and keeps pointers to the parts
 * that the tests edit. Each test takes a digest with Now, edits the scene through those pointers
 * and takes another to compare.
 */
#include "Platform/Render/DrawFingerprint.h"

#include <gtest/gtest.h>

#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

// A camera, a box, a label and a masked list entry scrolled out of view.
class DrawFingerprintTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Build([&](Scene& scene) {
            scene.CreateObject("Camera").AddComponent<Camera>().isMain = true;
            box = &scene.CreateObject("Box").AddComponent<MeshRenderer>();
            SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>().Stretch();
            SceneObject& labelObject = scene.CreateObject("Label", &canvas);
            labelObject.AddComponent<RectTransform>();
            label = &labelObject.AddComponent<Text>();
            label->text = "$0";
            SceneObject& viewport = scene.CreateObject("Viewport", &canvas);
            viewport.AddComponent<RectTransform>().sizeDelta = {200.0f, 200.0f};
            viewport.AddComponent<RectMask>();
            SceneObject& far = scene.CreateObject("FarEntry", &viewport);
            // At 5000 units from its anchor, against a viewport 200 wide, the image falls outside
            // the mask although its object is active.
            far.AddComponent<RectTransform>().anchoredPosition = {5000.0f, 0.0f};
            farImage = &far.AddComponent<Image>();
            hidden = &scene.CreateObject("Hidden", &canvas);
            hidden->AddComponent<RectTransform>();
            hiddenText = &hidden->AddComponent<Text>();
            hiddenText->text = "later";
            hidden->SetActive(false);
        });
    }

    // Works from the scene as it stands, so an edit shows in the next call without a frame in
    // between.
    std::uint64_t Now() { return DrawFingerprint(GetScene()); }

    // The scene owns these objects. SetUp fills the pointers before a test body runs.
    MeshRenderer* box = nullptr;
    Text* label = nullptr;
    Image* farImage = nullptr;
    SceneObject* hidden = nullptr;
    Text* hiddenText = nullptr;
};

TEST_F(DrawFingerprintTest, AStillSceneKeepsItsDigestAndWhatIsSeenChangesIt) {
    const std::uint64_t still = Now();
    RunFrames(3);
    EXPECT_EQ(Now(), still) << "frames alone change nothing on the screen";

    box->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    // Each digest is compared with the one just before it, not with the first, so every edit has
    // to make a difference of its own.
    const std::uint64_t moved = Now();
    EXPECT_NE(moved, still) << "a mesh moved";
    label->text = "$5";
    const std::uint64_t relabelled = Now();
    EXPECT_NE(relabelled, moved) << "a label changed";
    hidden->SetActive(true);
    EXPECT_NE(Now(), relabelled) << "an object was shown";
}

TEST_F(DrawFingerprintTest, WhatIsNotShownDoesNotChangeIt) {
    // Both edits fall between two digests, so the test fails if either the inactive text or the
    // masked image is counted.
    const std::uint64_t before = Now();
    hiddenText->text = "changed while hidden";
    farImage->colour = {1.0f, 0.0f, 0.0f, 1.0f};  // outside its viewport's mask
    EXPECT_EQ(Now(), before);
}

}  // namespace
}  // namespace Tollmere::Platform
