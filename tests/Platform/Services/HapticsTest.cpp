/*
 * Checks the names of the haptic presets and the recorder that stands in for a device, without an
 * engine or a frame loop. The recorder stamps what is played with the frame last given to SetFrame
 * and holds at most kKeptRecords entries, dropping the oldest first.
 */
#include "Platform/Services/Haptics.h"

#include "Platform/Services/RecordLimit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tollmere::Platform {
namespace {

TEST(HapticsTest, EveryPresetHasItsOwnName) {
    // In the order of kAllHapticPresets, since the loop pairs the two by index; the size check
    // keeps it from reading past the end of either.
    const std::string expected[] = {"selection",   "success",     "warning",    "failure",
                                    "lightImpact", "heavyImpact", "rigidImpact"};
    ASSERT_EQ(std::size(expected), kAllHapticPresets.size());
    for (std::size_t index = 0; index < kAllHapticPresets.size(); ++index) {
        EXPECT_EQ(HapticPresetName(kAllHapticPresets[index]), expected[index]);
    }
}

TEST(HapticsTest, TheRecorderStampsEachPresetWithItsFrame) {
    RecordingHaptics recorder;
    EXPECT_TRUE(recorder.IsSupported());
    recorder.SetFrame(3);
    recorder.Play(HapticPreset::Selection);
    recorder.Play(HapticPreset::RigidImpact);
    recorder.SetFrame(9);
    // This changes only what IsSupported answers: the preset played afterwards is still recorded.
    recorder.SetSupported(false);
    EXPECT_FALSE(recorder.IsSupported());
    recorder.Play(HapticPreset::Failure);

    using Played = RecordingHaptics::Played;
    EXPECT_EQ(recorder.PlayedPresets(),
              (std::vector<Played>{
                  {3, HapticPreset::Selection}, {3, HapticPreset::RigidImpact}, {9, HapticPreset::Failure}}));
    recorder.Clear();
    EXPECT_TRUE(recorder.PlayedPresets().empty());
}

TEST(HapticsTest, TheRecorderKeepsOnlyTheNewestPresetsAsTheLogDoes) {
    RecordingHaptics recorder;
    // Two more than fit, so frames 0 and 1 are dropped and the front is frame 2, an even one and
    // therefore Selection.
    const std::uint64_t total = kKeptRecords + 2;
    for (std::uint64_t frame = 0; frame < total; ++frame) {
        recorder.SetFrame(frame);
        recorder.Play(frame % 2 == 0 ? HapticPreset::Selection : HapticPreset::Success);
    }
    ASSERT_EQ(recorder.PlayedPresets().size(), kKeptRecords);
    EXPECT_EQ(recorder.PlayedPresets().front(), (RecordingHaptics::Played{2, HapticPreset::Selection}))
        << "the two oldest went";
    EXPECT_EQ(recorder.PlayedPresets().back(), (RecordingHaptics::Played{total - 1, HapticPreset::Success}));
}

}  // namespace
}  // namespace Tollmere::Platform
