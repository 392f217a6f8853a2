/*
 * Checks how a mask limits what is drawn and what can be pressed beneath it. SetUp lays a large
 * button partly outside a masked viewport, and the tests then ask for the clip rectangle, hit-test
 * points on either side of the mask's edge and read the canvas's draw order. The tests share that
 * one arrangement and alter it by adding a second mask, disabling the first or adding further
 * panels.
 */
#include "Platform/UI/RectMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "InterfaceFixture.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InterfaceHitTest.h"

namespace Tollmere::Platform {
namespace {

// A 400x400 viewport at (100, 100) with a mask, and content inside it that reaches past it.
class RectMaskTest : public Testing::InterfaceFixture {
protected:
    // Positions add up through the parents: Inner starts at 100 + 300 = 400 and the button fills
    // it, so both cover (400, 400) to (800, 800) while the viewport ends at 500.
    void SetUp() override {
        Build([&](Scene&) {
            viewport = &AddBox("Viewport", {100, 100}, {400, 400});
            mask = &viewport->AddComponent<RectMask>();
            inner = &AddBox("Inner", {300, 300}, {400, 400}, viewport);
            button = &AddBox("Button", {0, 0}, {400, 400}, inner).AddComponent<Button>();
        });
    }

    SceneObject* viewport = nullptr;
    RectMask* mask = nullptr;
    SceneObject* inner = nullptr;
    Button* button = nullptr;
};

TEST_F(RectMaskTest, ClipsDescendantsButNotTheMaskedObjectItself) {
    EXPECT_FALSE(RectMask::ClipFor(*viewport).has_value());
    const std::optional<Rect> clip = RectMask::ClipFor(button->GetSceneObject());
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(*clip, (Rect{{100, 100}, {500, 500}}));
}

// The outer mask covers 100 to 500 and the inner one 400 to 800 on both axes, which leaves 400 to
// 500.
TEST_F(RectMaskTest, NestedMasksLeaveOnlyWhereBothOverlap) {
    inner->AddComponent<RectMask>();
    const std::optional<Rect> clip = RectMask::ClipFor(button->GetSceneObject());
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(*clip, (Rect{{400, 400}, {500, 500}}));
}

TEST_F(RectMaskTest, WhatTheMaskHidesTakesNoPress) {
    // The button covers (400..800, 400..800); only its corner up to 500 shows.
    EXPECT_EQ(InterfaceHitTest(GetScene(), {450, 450}), &button->GetSceneObject());
    // The point is on the button but past the mask's edge at 500. Disabling the mask below makes
    // the same point hit, which shows the mask was what blocked it.
    EXPECT_EQ(InterfaceHitTest(GetScene(), {600, 600}), nullptr);
    mask->enabled = false;
    EXPECT_EQ(InterfaceHitTest(GetScene(), {600, 600}), &button->GetSceneObject());
}

// The margin is the panel's own size. Near starts at 100 + 450 = 550, 50 past the edge and less
// than its width of 100, so it is kept; Far starts at 900, 400 past the edge, so it is dropped.
TEST_F(RectMaskTest, PanelsFarOutsideTheMaskAreLeftOutOfTheDrawOrderWithWhatIsBelowThem) {
    SceneObject* near = nullptr;
    SceneObject* far = nullptr;
    SceneObject* farChild = nullptr;
    Build([&](Scene&) {
        // Both 100 wide: one just past the viewport's right edge (500), one well beyond it.
        near = &AddBox("Near", {450, 0}, {100, 100}, viewport);
        far = &AddBox("Far", {800, 0}, {100, 100}, viewport);
        farChild = &AddBox("FarChild", {0, 0}, {50, 50}, far);
    });
    std::vector<SceneObject*> drawn;
    for (RectTransform* rect : canvas->DrawOrder()) {
        drawn.push_back(&rect->GetSceneObject());
    }
    const auto has = [&](SceneObject* object) {
        return std::find(drawn.begin(), drawn.end(), object) != drawn.end();
    };
    EXPECT_TRUE(has(near)) << "within its own size of the mask: it may still show";
    EXPECT_FALSE(has(far));
    // The child goes with its parent: a dropped panel takes its whole subtree out of the list.
    EXPECT_FALSE(has(farChild));
    EXPECT_TRUE(has(&button->GetSceneObject())) << "partly in view";
}

}  // namespace
}  // namespace Tollmere::Platform
