/*
 * Checks the vibration patterns made from haptic presets: lists of step lengths that alternate
 * between motor on and motor off, beginning with on. The patterns are plain values, so no motor is
 * needed, and on a desktop opening one gives null.
 */
#include "Platform/Services/Vibration.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace Tollmere::Platform {
namespace {

// The motor follows the rumble's timing: pulses with the gaps between them.
TEST(VibrationTest, APatternIsTheRumblesPulsesAndTheGapsBetweenThem) {
    struct Case {
        HapticPreset preset;
        std::vector<std::uint32_t> pattern;
    };
    // The steps alternate: {40, 50, 60} is a pulse of 40, a gap of 50 and a pulse of 60.
    const Case cases[] = {
        {HapticPreset::Selection, {20}},
        {HapticPreset::Success, {40, 50, 60}},
        {HapticPreset::Failure, {60, 40, 60, 40, 90}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VibrationPattern(c.preset), c.pattern) << HapticPresetName(c.preset);
    }
}

TEST(VibrationTest, EveryPresetStartsAtOnceAndStaysShortAndDistinctFromTheOutcomes) {
    for (HapticPreset preset : kAllHapticPresets) {
        const std::vector<std::uint32_t> pattern = VibrationPattern(preset);
        ASSERT_FALSE(pattern.empty()) << HapticPresetName(preset);
        // on, off, on...: it ends with the motor on, and no step is empty.
        EXPECT_EQ(pattern.size() % 2, 1u) << HapticPresetName(preset);
        for (std::uint32_t step : pattern) {
            EXPECT_GT(step, 0u) << HapticPresetName(preset);
        }
        // Gaps count towards the limit as well as pulses: Failure adds up to 60 + 40 + 60 + 40 +
        // 90 = 290.
        EXPECT_LE(std::accumulate(pattern.begin(), pattern.end(), 0u), 400u) << HapticPresetName(preset);
    }
    // Success and Failure are already told apart by the exact patterns in the test above, so the
    // pairs with Warning remain.
    EXPECT_NE(VibrationPattern(HapticPreset::Success), VibrationPattern(HapticPreset::Warning));
    EXPECT_NE(VibrationPattern(HapticPreset::Warning), VibrationPattern(HapticPreset::Failure));
}

TEST(VibrationTest, ADesktopHasNoVibrationMotor) {
    EXPECT_EQ(OpenVibrationMotor(), nullptr);
}

}  // namespace
}  // namespace Tollmere::Platform
