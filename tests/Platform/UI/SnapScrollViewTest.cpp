#include "Platform/UI/SnapScrollView.h"

#include <gtest/gtest.h>

#include <string>

#include "InterfaceFixture.h"
#include "Platform/UI/Image.h"

namespace Tollmere::Platform {
namespace {

struct SnapCase {
    const char* name;
    int startingPanel;
    float dragX;  // pointer travel, canvas units
    int expectedPanel;
};

void PrintTo(const SnapCase& c, std::ostream* out) {
    *out << c.name;
}

class SnapScrollViewTest : public Testing::InterfaceFixture, public ::testing::WithParamInterface<SnapCase> {
protected:
    // A 1000-wide viewport over four 1000-wide panels, each a raycast-target image (as a shop
    // page would be), so a drag that starts on a panel must still reach the pager above it.
    void MakePager(int startingPanel) {
        Build([&](Scene&) {
            SceneObject& viewport = AddBox("Pager", {40, 500}, {1000, 600});
            pager = &viewport.AddComponent<SnapScrollView>();
            pager->startingPanel = startingPanel;
            SceneObject& holder = AddBox("Content", {0, 0}, {4000, 600}, &viewport);
            content = holder.GetComponent<RectTransform>();
            for (int i = 0; i < 4; ++i) {
                AddBox("Panel" + std::to_string(i), {1000.0f * static_cast<float>(i), 0}, {1000, 600},
                       &holder)
                    .AddComponent<Image>()
                    .raycastTarget = true;
            }
        });
    }

    float ContentX() const { return content->anchoredPosition.x; }

    SnapScrollView* pager = nullptr;
    RectTransform* content = nullptr;
};

TEST_P(SnapScrollViewTest, SnapsToTheNearestPanelOnRelease) {
    const SnapCase& c = GetParam();
    MakePager(c.startingPanel);
    EXPECT_EQ(pager->CurrentPanel(), c.startingPanel);
    EXPECT_FLOAT_EQ(ContentX(), -1000.0f * static_cast<float>(c.startingPanel));

    const glm::vec2 start{540, 800};
    EXPECT_TRUE(Press(start));
    MoveTo(start + glm::vec2(c.dragX / 2, 0));
    MoveTo(start + glm::vec2(c.dragX, 0));
    Release(start + glm::vec2(c.dragX, 0));
    EXPECT_EQ(pager->CurrentPanel(), c.expectedPanel);
    EXPECT_TRUE(pager->IsSnapping() || ContentX() == -1000.0f * static_cast<float>(c.expectedPanel));

    RunFrames(30);  // well past the 0.25 s snap
    EXPECT_FALSE(pager->IsSnapping());
    EXPECT_FLOAT_EQ(ContentX(), -1000.0f * static_cast<float>(c.expectedPanel));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapScrollViewTest,
    ::testing::Values(SnapCase{"ShortDragFallsBack", 2, -400, 2}, SnapCase{"PastHalfwayMovesOn", 2, -600, 3},
                      SnapCase{"BackwardsPastHalfway", 1, 700, 0}, SnapCase{"HeldAtTheFirstPanel", 0, 300, 0},
                      SnapCase{"HeldAtTheLastPanel", 3, -1800, 3},
                      SnapCase{"TwoPanelsInOneDrag", 0, -2300, 2}),
    [](const ::testing::TestParamInfo<SnapCase>& caseInfo) { return std::string(caseInfo.param.name); });

using SnapScrollViewMotionTest = SnapScrollViewTest;

TEST_F(SnapScrollViewMotionTest, ContentFollowsTheDragAndEasesOntoThePanel) {
    MakePager(1);
    Press({540, 800});
    MoveTo({240, 800});
    EXPECT_FLOAT_EQ(ContentX(), -1300.0f);
    EXPECT_TRUE(pager->IsDragging());
    // Pushed past the last panel and back: the content meets the pointer where it left it.
    MoveTo({-3000, 800});
    EXPECT_FLOAT_EQ(ContentX(), -3000.0f);
    MoveTo({140, 800});
    EXPECT_FLOAT_EQ(ContentX(), -1400.0f);
    Release({140, 800});

    // Out-cubic: well over half the way after a third of the time, and never past the panel.
    RunFrames(5);
    EXPECT_GT(ContentX(), -1400.0f + 0.6f * 400.0f);
    EXPECT_LT(ContentX(), -1000.0f);
    float previous = ContentX();
    for (int frame = 0; frame < 15; ++frame) {
        previous = ContentX();
        RunFrames(1);
        EXPECT_GE(ContentX(), previous);
        EXPECT_LE(ContentX(), -1000.0f);
    }
    EXPECT_FLOAT_EQ(ContentX(), -1000.0f);
    EXPECT_EQ(pager->CurrentPanel(), 1);

    // At rest a new panel width (a resized screen) keeps the same panel in view.
    pager->panelWidth = 500.0f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(ContentX(), -500.0f);
}

}  // namespace
}  // namespace Tollmere::Platform
