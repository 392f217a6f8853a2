/*
 * Checks four sound clips for length, loudness, sample range and a quiet ending, so that none
 * plays as silence, distortion or a click.
 */
#include "Content/GameClips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tollmere::Content {
namespace {

TEST(GameClips, EveryClipIsShortAudibleAndWithinRange) {
    const GameClips& clips = GameClips::Get();
    for (const auto& clip : {clips.starChime, clips.winJingle, clips.coinTick, clips.buttonClick}) {
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->DurationSeconds(), 0.01) << clip->Name();
        EXPECT_LT(clip->DurationSeconds(), 2.0) << clip->Name();
        double energy = 0.0;
        for (float sample : clip->Samples()) {
            ASSERT_LE(std::abs(sample), 1.0f) << clip->Name();
            energy += static_cast<double>(sample) * sample;
        }
        // Root mean square, the clip's average loudness: a single full-scale sample among 10,000
        // silent ones gives 0.01 and fails.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->Samples().size())), 0.02) << clip->Name();
        EXPECT_NEAR(clip->Samples().back(), 0.0f, 0.05f) << clip->Name() << " ends in a click";
    }
}

}  // namespace
}  // namespace Tollmere::Content
