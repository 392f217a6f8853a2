#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "Platform/Core/Scene.h"
#include "Support/CaseNames.h"

namespace Tollmere::Platform {
namespace {

// Compares edge by edge within a thousandth of a unit, so rounding from scale factors does not
// fail a test and a failure names the edge that moved. The reported location is inside this
// helper, so the case name is what tells parameterised runs apart.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

// One layout and the canvas rectangle it must produce. With equal anchors sizeDelta is the size
// itself; with anchors apart it is added to the anchored span, so negative values shrink the span.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 expectedMin, expectedMax;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface is mixed in, rather than TestWithParam, because the fixture already brings in
// the GoogleTest base class and a second one would be ambiguous.
class RectLayoutTest : public Testing::InterfaceFixture, public ::testing::WithParamInterface<LayoutCase> {};

// The parent is the whole 1080x1920 canvas.
TEST_P(RectLayoutTest, LaysOutAgainstTheCanvas) {
    const LayoutCase& c = GetParam();
    RectTransform* rect = nullptr;
    Build([&](Scene& scene) {
        rect = &scene.CreateObject("Box", &canvas->GetSceneObject()).AddComponent<RectTransform>();
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.anchoredPosition;
        rect->sizeDelta = c.sizeDelta;
    });
    ExpectRect(rect->CanvasRect(), c.expectedMin, c.expectedMax);
    // At 1080x1920 the scale factor is 1, so the same numbers must hold in screen pixels.
    ExpectRect(rect->ScreenRect(), c.expectedMin, c.expectedMax);
}

// CentredPoint: the anchor is half of 1080x1920, (540, 960), and a centred 200x100 box reaches 100
// and 50 to either side, from (440, 910) to (640, 1010). InnerSpanMoved: the anchors span (270,
// 480) to (810, 1440), and the offset (10, -10) shifts both corners to (280, 470) and (820, 1430).
// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"CentredPoint",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {200, 100},
                   {440, 910},
                   {640, 1010}},
        LayoutCase{
            "TopRightWithInset", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}, {960, 1840}, {1060, 1890}},
        LayoutCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20}, {40, 60}},
        LayoutCase{"PivotAwayFromAnchor",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {0, 0},
                   {100, 100},
                   {540, 960},
                   {640, 1060}},
        LayoutCase{"FullStretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
        LayoutCase{
            "StretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {1070, 1900}},
        // The span shrinks about the pivot, here its bottom-left corner.
        LayoutCase{
            "StretchShrinksAboutPivot", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {-20, 0}, {0, 0}, {1060, 1920}},
        LayoutCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770}, {1080, 1920}},
        LayoutCase{"InnerSpanMoved",
                   {0.25f, 0.25f},
                   {0.75f, 0.75f},
                   {0.5f, 0.5f},
                   {10, -10},
                   {0, 0},
                   {280, 470},
                   {820, 1430}}),
    [](const ::testing::TestParamInfo<LayoutCase>& caseInfo) { return std::string(caseInfo.param.name); });

using LayoutTest = Testing::InterfaceFixture;

// The rectangles are read straight after the scale is set, with no frame run in between, so the
// layout has to be current at the moment it is queried.
TEST_F(LayoutTest, ChildLaysOutInItsParentAndFollowsTheParentsScale) {
    SceneObject* parent = nullptr;
    RectTransform* child = nullptr;
    Build([&](Scene&) {
        parent = &AddBox("Panel", {100, 200}, {400, 300});
        // An object without a RectTransform in between does not count as a parent rectangle.
        SceneObject& group = GetScene().CreateObject("Group", parent);
        child = &GetScene().CreateObject("Corner", &group).AddComponent<RectTransform>();
        child->SetAnchors({1, 1}, {1, 1});
        child->pivot = {1, 1};
        child->sizeDelta = {50, 50};
    });
    // The panel's top-right corner is (100 + 400, 200 + 300) = (500, 500), and the child hangs its
    // own top-right corner there, 50 units wide and high.
    ExpectRect(child->CanvasRect(), {450, 450}, {500, 500});

    // Half size about the panel's pivot, its bottom-left corner at (100, 200).
    parent->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ExpectRect(parent->GetComponent<RectTransform>()->CanvasRect(), {100, 200}, {300, 350});
    // The child inherits the half scale: 25 units on a side, still ending at the panel's new
    // top-right corner (300, 350).
    ExpectRect(child->CanvasRect(), {275, 325}, {300, 350});
    EXPECT_FLOAT_EQ(child->CanvasScale().x, 0.5f);

    // The child's own scale acts about its own pivot (its top-right corner).
    child->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The scales multiply: 2 x 0.5 = 1, so the child is 50 units again, growing down and left from
    // the corner it is pinned to.
    ExpectRect(child->CanvasRect(), {250, 300}, {300, 350});
}

// A drawn frame lays each object out once and keeps it while the frame is drawn; what it kept
// must not outlive the frame, or the next one would draw last frame's layout.
TEST_F(LayoutTest, AFixedLayoutKeepsItsPlacementsOnlyWhileItIsHeld) {
    SceneObject* parent = nullptr;
    RectTransform* child = nullptr;
    Build([&](Scene&) {
        parent = &AddBox("Panel", {100, 200}, {400, 300});
        child = AddBox("Badge", {10, 20}, {50, 50}, parent).GetComponent<RectTransform>();
    });
    {
        const RectTransform::FixedLayout frame(GetEngine());
        ExpectRect(child->ScreenRect(), {110, 220}, {160, 270});
        { const RectTransform::FixedLayout nested(GetEngine()); }
        // Ending a nested scope leaves the outer one's placements in force (the move breaks the
        // scope's rule on purpose, to see what it kept).
        parent->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
        ExpectRect(child->ScreenRect(), {110, 220}, {160, 270});
    }
    ExpectRect(child->ScreenRect(), {10, 20}, {60, 70});

    // The next frame lays out again: the parent moved back and the screen halved.
    parent->GetComponent<RectTransform>()->anchoredPosition = {100, 200};
    GetEngine().SetScreenSize(540, 960);
    const RectTransform::FixedLayout next(GetEngine());
    ExpectRect(child->ScreenRect(), {55, 110}, {80, 135});
    EXPECT_FLOAT_EQ(child->ScreenScaleFactor(), 0.5f);
    EXPECT_EQ(child->GetCanvas(), canvas);
}

// A screen size with the scale factor and canvas size it must give. The factor is the smaller of
// width / 1080 and height / 1920, and the canvas size is the screen divided by that factor.
struct ScreenCase {
    const char* name;
    glm::vec2 screen;
    float factor;
    glm::vec2 canvasSize;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class CanvasScalingTest : public Testing::InterfaceFixture,
                          public ::testing::WithParamInterface<ScreenCase> {};

// The reference 1080x1920 always fits; the spare axis grows the canvas, and corner-anchored
// objects stay in their corners at the scaled size.
TEST_P(CanvasScalingTest, FitsTheReferenceAndCoversTheScreen) {
    const ScreenCase& c = GetParam();
    RectTransform* corner = nullptr;
    RectTransform* centre = nullptr;
    Build([&](Scene& scene) {
        corner = &scene.CreateObject("Corner", &canvas->GetSceneObject()).AddComponent<RectTransform>();
        corner->SetAnchors({1, 1}, {1, 1});
        corner->pivot = {1, 1};
        corner->sizeDelta = {100, 100};
        centre = &scene.CreateObject("Centre", &canvas->GetSceneObject()).AddComponent<RectTransform>();
        centre->sizeDelta = {1080, 1920};
    });
    GetEngine().SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));

    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.factor);
    ExpectRect(canvas->CanvasRect(), {0, 0}, c.canvasSize);
    ExpectRect(corner->ScreenRect(), c.screen - glm::vec2(100.0f * c.factor), c.screen);
    // The reference-sized box fits the screen, centred.
    const Rect shown = centre->ScreenRect();
    EXPECT_LE(shown.Width(), c.screen.x + 1e-3f);
    EXPECT_LE(shown.Height(), c.screen.y + 1e-3f);
    EXPECT_NEAR(shown.Center().x, c.screen.x / 2, 1e-3f);
    EXPECT_NEAR(shown.Center().y, c.screen.y / 2, 1e-3f);
    EXPECT_TRUE(corner->ContainsScreenPoint(c.screen - glm::vec2(1.0f)));
    EXPECT_FALSE(corner->ContainsScreenPoint(c.screen - glm::vec2(101.0f * c.factor)));
}

// Square: min(1080 / 1080, 1080 / 1920) = 0.5625, and 1080 / 0.5625 = 1920 on both axes. Taller:
// the width limits the factor to 1, so the extra height goes to the canvas, 2400 units.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalingTest,
                         ::testing::Values(ScreenCase{"TheReference", {1080, 1920}, 1.0f, {1080, 1920}},
                                           ScreenCase{"HalfTheReference", {540, 960}, 0.5f, {1080, 1920}},
                                           ScreenCase{"Square", {1080, 1080}, 0.5625f, {1920, 1920}},
                                           ScreenCase{"Taller", {1080, 2400}, 1.0f, {1080, 2400}}),
                         Testing::kNameOfCase);

// A parent comes before its children and siblings follow creation order, so A1 is listed between A
// and B. The canvas object heads its own list because it has a RectTransform too.
TEST_F(LayoutTest, DrawOrderIsPreOrderAndCanvasesDrawBySortOrder) {
    Canvas* overlay = nullptr;
    Canvas* underlay = nullptr;
    Build([&](Scene& scene) {
        SceneObject& a = AddBox("A", {0, 0}, {10, 10});
        AddBox("A1", {0, 0}, {10, 10}, &a);
        AddBox("Hidden", {0, 0}, {10, 10}).SetActive(false);
        AddBox("B", {0, 0}, {10, 10});
        // A canvas nested in another draws on its own, not as part of the outer one.
        SceneObject& nested = AddBox("Nested", {0, 0}, {10, 10});
        overlay = &nested.AddComponent<Canvas>();
        overlay->sortOrder = 5;
        underlay = &scene.CreateObject("Underlay").AddComponent<Canvas>();
        underlay->sortOrder = -1;
    });

    std::vector<std::string> names;
    for (const RectTransform* rect : canvas->DrawOrder()) {
        names.push_back(rect->GetSceneObject().Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "A", "A1", "B"}));
    // The fixture's canvas keeps its default sort order, which has to fall between -1 and 5 for
    // this result.
    EXPECT_EQ(Canvas::InDrawOrder(GetScene()), (std::vector<Canvas*>{underlay, canvas, overlay}));
}

}  // namespace
}  // namespace Tollmere::Platform
