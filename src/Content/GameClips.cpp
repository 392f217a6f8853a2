#include "Content/GameClips.h"

#include "Platform/Audio/AudioSynth.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;

namespace {

std::shared_ptr<const AudioClip> Make(const char* name, const std::vector<Note>& notes) {
    return std::make_shared<const AudioClip>(name, GameClips::kSampleRate,
                                             Synthesise(notes, GameClips::kSampleRate));
}

// A bell-like note: a sine with a quieter octave above and a long ring.
void AddBell(std::vector<Note>& notes, float frequency, float start, float volume) {
    const Envelope ring{0.003f, 0.12f, 0.35f, 0.35f};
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
    return clips;
}

}  // namespace

const GameClips& GameClips::Get() {
    static const GameClips clips = Build();
    return clips;
}

}  // namespace Tollmere::Content
