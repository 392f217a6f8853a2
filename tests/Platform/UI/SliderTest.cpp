/*
 * Checks how a slider turns pointer positions and direct assignments into a value, whom it tells
 * and how it sizes its fill. The drag cases send a press, two moves and a release through the
 * fixture's event system and record what a listener hears. The other tests set the value from code
 * and need no pointer.
 */
#include "Platform/UI/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"

namespace Tollmere::Platform {
namespace {

// Pointer positions are canvas x coordinates and the expected value is (x - 100) / 200 x 10, then
// rounded if wholeNumbers is set, within 0 to 10. For example, 236 gives 6.8 and 221 gives 6.05,
// which rounds to 6.
struct DragCase {
    const char* name;
    bool wholeNumbers;
    float pressX;
    float dragX;
    float expected;
};

void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

class SliderDragTest : public Testing::InterfaceFixture, public ::testing::WithParamInterface<DragCase> {
protected:
    void SetUp() override {
        // 200 wide from x = 100: each canvas unit is 0.05 of the 0..10 range.
        Build([&](Scene&) {
            slider = &AddBox("Volume", {100, 100}, {200, 40}).AddComponent<Slider>();
            slider->minValue = 0.0f;
            slider->maxValue = 10.0f;
            slider->wholeNumbers = GetParam().wholeNumbers;
            slider->AddListener([&](float value) { heard.push_back(value); });
        });
    }

    Slider* slider = nullptr;
    // Values in the order the listener received them; the drag test looks for repeats in it.
    std::vector<float> heard;
};

TEST_P(SliderDragTest, FollowsThePointerWithinTheRange) {
    const DragCase& c = GetParam();
    // The y of 120 is halfway up the slider, which spans 100 to 140, so the press lands on it and
    // starts the drag.
    Press({c.pressX, 120});
    MoveTo({c.dragX, 120});
    // The pointer may leave the slider's rectangle while dragging; the value stays in range.
    MoveTo({c.dragX, 400});
    Release({c.dragX, 400});
    EXPECT_FLOAT_EQ(slider->Value(), c.expected);
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), c.expected);
    // The second move and the release keep the same x, so they yield the same value and must not
    // notify again. Moves that stay clamped at an end are covered the same way.
    for (std::size_t i = 1; i < heard.size(); ++i) {
        EXPECT_NE(heard[i], heard[i - 1]) << "a listener heard a value that did not change";
    }
}

// PressRoundsToWhole sits exactly on a half: 150 gives 2.5, which must round up to 3.
INSTANTIATE_TEST_SUITE_P(Cases, SliderDragTest,
                         ::testing::Values(DragCase{"PressSetsTheValue", false, 150, 150, 2.5f},
                                           DragCase{"PressRoundsToWhole", true, 150, 150, 3.0f},
                                           DragCase{"DragFollows", false, 150, 236, 6.8f},
                                           DragCase{"DragRoundsToWhole", true, 150, 221, 6.0f},
                                           DragCase{"ClampsAtMax", false, 150, 900, 10.0f},
                                           DragCase{"ClampsAtMin", true, 250, -50, 0.0f}),
                         [](const ::testing::TestParamInfo<DragCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

using SliderTest = Testing::InterfaceFixture;

// 42 clamps to 5, 5.2 gives 5 again and is silent, -3 clamps to 1 and 3.4 rounds to 3, so four
// calls produce three notifications.
TEST_F(SliderTest, SetValueClampsAndNotifiesOnlyOnChange) {
    Slider* slider = nullptr;
    std::vector<float> heard;
    Build([&](Scene&) {
        slider = &AddBox("Level", {0, 0}, {100, 10}).AddComponent<Slider>();
        slider->minValue = 1.0f;
        slider->maxValue = 5.0f;
        slider->wholeNumbers = true;
        slider->SetValueWithoutNotify(2.0f);
        slider->AddListener([&](float value) { heard.push_back(value); });
    });
    slider->SetValue(42.0f);
    slider->SetValue(5.2f);  // rounds and clamps to the same 5
    slider->SetValue(-3.0f);
    slider->SetValue(3.4f);
    EXPECT_EQ(heard, (std::vector<float>{5.0f, 1.0f, 3.0f}));
    // (3 - 1) / (5 - 1) = 0.5: the fraction is measured from minValue, not from zero.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
}

TEST_F(SliderTest, TheFillSpansFromTheLeftEdgeToTheValue) {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    Build([&](Scene&) {
        SceneObject& track = AddBox("Track", {100, 100}, {400, 40});
        slider = &track.AddComponent<Slider>();
        slider->maxValue = 100.0f;
        // The odd starting place and size make sure the slider itself lays the fill out; left
        // alone, it would fail the checks below.
        fill = AddBox("Fill", {7, 7}, {9, 9}, &track).GetComponent<RectTransform>();
        slider->fillRect = fill;
    });
    // One frame lets the slider apply its starting value to the fill. The later checks run no
    // frame, so both setters must update the fill at once.
    RunFrames(1);
    EXPECT_EQ(fill->CanvasRect().Width(), 0.0f) << "an empty bar shows no fill";
    slider->SetValue(25.0f);
    // A quarter of the 400-wide track is 100, so the fill runs from 100 to 200 at the track's full
    // height.
    EXPECT_EQ(fill->CanvasRect(), (Rect{{100.0f, 100.0f}, {200.0f, 140.0f}}));
    slider->SetValueWithoutNotify(100.0f);
    EXPECT_EQ(fill->CanvasRect(), (Rect{{100.0f, 100.0f}, {500.0f, 140.0f}}));
}

}  // namespace
}  // namespace Tollmere::Platform
