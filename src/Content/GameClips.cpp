/*
 * Describes the game's sounds as lists of notes and wraps them in clips whose samples are computed
 * on demand. Build only assembles the notes and the callbacks, so making the set is cheap. Get
 * builds the set once and gives the same one to every caller, and SynthesiseAll goes through it to
 * have the costly work done ahead of playback.
 */
#include "Content/GameClips.h"

#include <functional>

#include "Platform/Audio/AudioSynth.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;

namespace {

// Synthesised when first played.
std::shared_ptr<const AudioClip> Make(const char* name, std::vector<Note> notes) {
    // The callback owns the notes, since it may run long after Build's local lists are gone.
    return std::make_shared<const AudioClip>(name, GameClips::kSampleRate,
                                             std::function<std::vector<float>()>([notes = std::move(notes)] {
                                                 return Synthesise(notes, GameClips::kSampleRate);
                                             }));
}

// A bell-like note: a sine with a quieter octave above and a long ring.
void AddBell(std::vector<Note>& notes, float frequency, float start, float volume) {
    const Envelope ring{0.003f, 0.12f, 0.35f, 0.35f};
    // For 1318.5 at volume 0.45 this adds 1318.5 at 0.45 and 2637 at 0.135, starting together.
    notes.push_back({Waveform::Sine, frequency, start, 0.12f, volume, ring});
    notes.push_back({Waveform::Sine, frequency * 2.0f, start, 0.06f, volume * 0.3f, ring});
}

GameClips Build() {
    GameClips clips;
    {
        std::vector<Note> notes;
        AddBell(notes, 1318.5f, 0.0f, 0.45f);  // E6
        AddBell(notes, 1760.0f, 0.07f, 0.4f);  // A6
        clips.starChime = Make("starChime", notes);
    }
    {
        // A rising major arpeggio ending on a held chord.
        std::vector<Note> notes;
        const float steps[] = {523.25f, 659.25f, 783.99f};  // C5 E5 G5
        // The steps start at 0, 0.11 and 0.22 seconds, so the chord at 0.33 lands on the next step
        // of the same rhythm.
        for (int i = 0; i < 3; ++i) {
            notes.push_back({Waveform::Square,
                             steps[i],
                             0.11f * static_cast<float>(i),
                             0.09f,
                             0.22f,
                             {0.004f, 0.04f, 0.7f, 0.05f}});
        }
        for (float frequency : {523.25f, 659.25f, 783.99f, 1046.5f}) {
            notes.push_back({Waveform::Triangle, frequency, 0.33f, 0.35f, 0.2f, {0.01f, 0.1f, 0.6f, 0.3f}});
        }
        clips.winJingle = Make("winJingle", notes);
    }
    clips.coinTick =
        Make("coinTick", {{Waveform::Square, 1975.5f, 0.0f, 0.03f, 0.25f, {0.001f, 0.02f, 0.4f, 0.04f}},
                          {Waveform::Sine, 2637.0f, 0.03f, 0.03f, 0.25f, {0.001f, 0.02f, 0.4f, 0.06f}}});
    clips.buttonClick =
        Make("buttonClick", {{Waveform::Noise, 1.0f, 0.0f, 0.008f, 0.25f, {0.0005f, 0.005f, 0.3f, 0.015f}},
                             {Waveform::Sine, 880.0f, 0.0f, 0.015f, 0.3f, {0.001f, 0.01f, 0.5f, 0.02f}}});
    {
        // Four chords of two bars each at 96 beats a minute: a soft triangle arpeggio over a
        // sine bass, ending where it starts so that the loop does not show.
        const float beat = 60.0f / 96.0f;
        const float chords[4][3] = {
            {261.63f, 329.63f, 392.0f},  // C
            {220.0f, 261.63f, 329.63f},  // Am
            {174.61f, 220.0f, 261.63f},  // F
            {196.0f, 246.94f, 293.66f},  // G
        };
        const Envelope pluck{0.01f, 0.15f, 0.4f, 0.25f};
        const Envelope pad{0.2f, 0.3f, 0.7f, 0.4f};
        std::vector<Note> notes;
        for (int chord = 0; chord < 4; ++chord) {
            // A beat lasts 0.625 seconds, so the chords start at 0, 5, 10 and 15 seconds.
            const float start = static_cast<float>(chord) * 8.0f * beat;
            // The bass is the chord's first note an octave down, held for seven of its eight beats
            // so that it can fade before the next one.
            notes.push_back({Waveform::Sine, chords[chord][0] * 0.5f, start, 7.0f * beat, 0.18f, pad});
            for (int step = 0; step < 16; ++step) {
                // Three chord notes, then the same three an octave up, repeating every six steps:
                // step 4 of the first chord is 329.63 doubled. Sixteen half-beat steps fill the
                // eight beats.
                const float frequency = chords[chord][step % 3] * (step % 6 >= 3 ? 2.0f : 1.0f);
                notes.push_back({Waveform::Triangle, frequency,
                                 start + static_cast<float>(step) * 0.5f * beat, 0.2f, 0.07f, pluck});
            }
        }
        // Built here and not through Make because the callback also has to fix the length.
        clips.music = std::make_shared<const AudioClip>(
            "music", GameClips::kSampleRate,
            std::function<std::vector<float>()>([notes = std::move(notes), beat] {
                // At 0.625 seconds a beat the loop is 20 seconds, or 882000 samples. The resize
                // would also pad a shorter result with silence, so the loop's length does not hang
                // on how long the last note rings.
                std::vector<float> samples = Synthesise(notes, GameClips::kSampleRate);
                // The loop is exactly 32 beats long; the last release is cut there.
                samples.resize(
                    static_cast<std::size_t>(32.0f * beat * static_cast<float>(GameClips::kSampleRate)),
                    0.0f);
                return samples;
            }));
    }
    return clips;
}

}  // namespace

const GameClips& GameClips::Get() {
    // A static local is initialised once, even when several threads make the first call together.
    static const GameClips clips = Build();
    return clips;
}

void GameClips::SynthesiseAll() {
    const GameClips& clips = Get();
    // A clip added to GameClips must be added to this list too, or its samples are left until it
    // is first played.
    for (const auto* clip :
         {&clips.starChime, &clips.winJingle, &clips.coinTick, &clips.buttonClick, &clips.music}) {
        (*clip)->Samples();
    }
}

}  // namespace Tollmere::Content
