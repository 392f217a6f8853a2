/*
 * Checks the preset patterns and the timing of playback with a hand-moved clock and no real
 * device. The fixture gives SdlHaptics two lambdas: one logs a pulse with its time in sent, the
 * other returns now. A test therefore moves time by assigning now and then calling Update.
 */
#include "Platform/Services/SdlHaptics.h"

#include <gtest/gtest.h>

namespace Tollmere::Platform {
namespace {

class SdlHapticsTest : public ::testing::Test {
protected:
    SdlHaptics haptics{[this](const SdlHaptics::Pulse& pulse) {
                           sent.push_back({now, pulse.durationMs});
                           return true;
                       },
                       [this] { return now; }};
    std::uint32_t now = 1000;
    struct Sent {
        std::uint32_t at;
        std::uint32_t durationMs;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> sent;
};

TEST_F(SdlHapticsTest, EveryPresetIsAShortOrderedPatternOfRealPulses) {
    for (HapticPreset preset : kAllHapticPresets) {
        const auto& pattern = SdlHaptics::PatternFor(preset);
        ASSERT_FALSE(pattern.empty()) << HapticPresetName(preset);
        EXPECT_EQ(pattern.front().startMs, 0u) << HapticPresetName(preset);
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            EXPECT_GT(pattern[i].durationMs, 0u);
            EXPECT_GT(pattern[i].lowFrequency + pattern[i].highFrequency, 0);
            if (i > 0) {
                // Pulses may touch but not overlap: after a 60 ms pulse at 0, the next may start
                // at 60 or later.
                EXPECT_GE(pattern[i].startMs, pattern[i - 1].startMs + pattern[i - 1].durationMs);
            }
        }
        EXPECT_LE(pattern.back().startMs + pattern.back().durationMs, 400u) << HapticPresetName(preset);
    }
}

TEST_F(SdlHapticsTest, LaterPulsesGoOutWhenTheirTimeComesAndANewPresetReplacesTheRest) {
    EXPECT_TRUE(haptics.IsSupported());
    haptics.Play(HapticPreset::Failure);  // pulses at 0, 100 and 200 ms
    EXPECT_EQ(sent, (std::vector<Sent>{{1000, 60}}));
    now = 1099;
    haptics.Update();
    EXPECT_EQ(sent.size(), 1u);
    now = 1100;
    haptics.Update();
    haptics.Update();
    EXPECT_EQ(sent, (std::vector<Sent>{{1000, 60}, {1100, 60}}));

    haptics.Play(HapticPreset::Selection);
    // By 1300 the third Failure pulse, due at 1200, would have gone out if Play had kept it. Only
    // the 20 ms pulse sent at 1100 is new.
    now = 1300;
    haptics.Update();
    EXPECT_EQ(sent, (std::vector<Sent>{{1000, 60}, {1100, 60}, {1100, 20}}));
}

}  // namespace
}  // namespace Tollmere::Platform
