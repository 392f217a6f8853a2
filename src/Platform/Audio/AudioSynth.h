#pragma once

#include <vector>

namespace Tollmere::Platform {

enum class Waveform { Sine, Square, Triangle, Noise };

// Attack, decay to the sustain level, hold, release to silence: the loudness over a note.
struct Envelope {
    float attackSeconds = 0.005f;
    float decaySeconds = 0.05f;
    float sustainLevel = 0.6f;
    float releaseSeconds = 0.08f;

    // The loudness `t` seconds into a note that is held for `holdSeconds` before its release.
    float LevelAt(float t, float holdSeconds) const;
};

struct Note {
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;
    float startSeconds = 0.0f;
    float holdSeconds = 0.1f;  // from the start to the release; the release follows
    float volume = 0.5f;
    Envelope envelope;
};

// Mixes the notes into one mono buffer long enough for the last release, clipped to [-1, 1].
// The noise waveform is a fixed sequence, so the same notes always give the same samples.
std::vector<float> Synthesise(const std::vector<Note>& notes, int sampleRate);

}  // namespace Tollmere::Platform
