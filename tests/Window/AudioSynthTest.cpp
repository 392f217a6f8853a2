#include "Platform/Audio/AudioSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "Platform/Audio/AudioClip.h"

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

// Many overlapping notes are made side by side; the mix must still be every note added in the
// notes' order, sample for sample, as if they were made one after another.
TEST(AudioSynth, ManyOverlappingNotesMixInTheirOrderWhoeverMakesThem) {
    const int rate = 8000;
    std::vector<Note> notes;
    for (int i = 0; i < 40; ++i) {
        notes.push_back({static_cast<Waveform>(i % 4),
                         90.0f + 37.0f * static_cast<float>(i),
                         0.013f * static_cast<float>(i),
                         0.05f + 0.01f * static_cast<float>(i % 7),
                         0.02f,
                         {0.002f, 0.01f, 0.6f, 0.03f}});
    }
    const std::vector<float> mixed = Synthesise(notes, rate);
    std::vector<float> expected(mixed.size(), 0.0f);
    // Each note made alone, beside a silent one that makes the buffer as long as the mix's (so
    // that the note runs over the same samples), then added in order.
    float end = 0.0f;
    for (const Note& note : notes) {
        end = std::max(end, note.startSeconds + note.holdSeconds + note.envelope.releaseSeconds);
    }
    const Note silent{Waveform::Sine, 1.0f, 0.0f, end, 0.0f, {0.0f, 0.0f, 1.0f, 0.0f}};
    for (const Note& note : notes) {
        const std::vector<float> alone = Synthesise({note, silent}, rate);
        ASSERT_EQ(alone.size(), expected.size());
        for (std::size_t i = 0; i < alone.size(); ++i) {
            expected[i] += alone[i];
        }
    }
    ASSERT_EQ(mixed.size(), expected.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        differing += mixed[i] != expected[i];
    }
    EXPECT_EQ(differing, 0u);
}

TEST(AudioClip, AClipFromARecipeIsMadeOnceWhenFirstReadFromAnyThread) {
    std::atomic<int> made{0};
    const AudioClip clip("tone", 8000, std::function<std::vector<float>()>([&made] {
                             ++made;
                             return std::vector<float>(800, 0.25f);
                         }));
    EXPECT_EQ(made, 0);  // a game that never plays it never pays for it
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&clip] { EXPECT_EQ(clip.Samples().size(), 800u); });
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(made, 1);
    EXPECT_DOUBLE_EQ(clip.DurationSeconds(), 0.1);
}

}  // namespace
}  // namespace Tollmere::Platform
