#include "Platform/Audio/AudioSynth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tollmere::Platform {
namespace {

TEST(AudioSynth, TheEnvelopeRisesHoldsAndReleasesToSilence) {
    const Envelope envelope{0.01f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(envelope.LevelAt(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(envelope.LevelAt(0.01f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(envelope.LevelAt(0.5f, 1.0f), 0.5f);
    EXPECT_NEAR(envelope.LevelAt(1.1f, 1.0f), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(envelope.LevelAt(1.2f, 1.0f), 0.0f);
    // Released during the attack: the release starts from where the attack had got to.
    EXPECT_NEAR(envelope.LevelAt(0.005f + 0.1f, 0.005f), 0.25f, 1e-5f);
}

TEST(AudioSynth, ANoteLastsUntilItsReleaseEndsAndHasItsPitch) {
    const int rate = 8000;
    const std::vector<float> samples =
        Synthesise({{Waveform::Square, 100.0f, 0.0f, 0.5f, 1.0f, {0, 0, 1.0f, 0.0f}}}, rate);
    ASSERT_EQ(samples.size(), 4000u);
    int signChanges = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        signChanges += (samples[i] > 0) != (samples[i - 1] > 0);
    }
    EXPECT_NEAR(signChanges, 100, 2);  // 50 cycles in half a second, two changes each
}

}  // namespace
}  // namespace Tollmere::Platform
