#include "Platform/Audio/AudioSynth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <numbers>
#ifndef __EMSCRIPTEN__
#include <sched.h>
#endif
#include <thread>

namespace Tollmere::Platform {

float Envelope::LevelAt(float t, float holdSeconds) const {
    if (t < 0.0f) {
        return 0.0f;
    }
    const auto heldLevel = [this](float time) {
        if (time < attackSeconds) {
            return attackSeconds > 0.0f ? time / attackSeconds : 1.0f;
        }
        const float intoDecay = time - attackSeconds;
        if (intoDecay < decaySeconds) {
            // With the default envelope, 0.03 seconds is halfway through the decay: 1 - 0.4 * 0.5
            // = 0.8.
            return 1.0f + (sustainLevel - 1.0f) * (intoDecay / decaySeconds);
        }
        return sustainLevel;
    };
    if (t < holdSeconds) {
        return heldLevel(t);
    }
    const float intoRelease = t - holdSeconds;
    if (releaseSeconds <= 0.0f || intoRelease >= releaseSeconds) {
        return 0.0f;
    }
    // Fades from the level reached when the hold ended, so a note released during its attack does
    // not jump to the sustain level.
    return heldLevel(holdSeconds) * (1.0f - intoRelease / releaseSeconds);
}

namespace {

// One note's samples from its first, as they are added into the mix.
struct NoteSamples {
    std::size_t first = 0;
    std::vector<float> values;
};

NoteSamples SynthesiseNote(const Note& note, int sampleRate, std::size_t length) {
    NoteSamples out;
    out.first = static_cast<std::size_t>(std::max(0.0f, note.startSeconds) * static_cast<float>(sampleRate));
    const double step = 1.0 / sampleRate;
    std::uint32_t noise = 0x12345678u;
    // The phase moves on by the same step every sample; a sine turns by the same angle, so both
    // are carried from sample to sample instead of computed afresh (a sine and a modulo per
    // sample made the game's music the slowest part of its start).
    const double startTime = static_cast<double>(out.first) * step - note.startSeconds;
    const double phaseStep = note.frequency * step;
    double phase = startTime * note.frequency;
    phase -= std::floor(phase);
    const double turn = 2.0 * std::numbers::pi * phaseStep;
    const double turnCos = std::cos(turn);
    const double turnSin = std::sin(turn);
    double sine = std::sin(2.0 * std::numbers::pi * phase);
    double cosine = std::cos(2.0 * std::numbers::pi * phase);
    for (std::size_t i = out.first; i < length; ++i) {
        const double t = static_cast<double>(i) * step - note.startSeconds;
        const float level = note.envelope.LevelAt(static_cast<float>(t), note.holdSeconds);
        if (level <= 0.0f && t > note.holdSeconds) {
            break;
        }
        float value = 0.0f;
        switch (note.waveform) {
            case Waveform::Sine:
                value = static_cast<float>(sine);
                break;
            case Waveform::Square:
                value = phase < 0.5 ? 0.6f : -0.6f;
                break;  // quieter: squares are loud
            case Waveform::Triangle:
                value = static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
                break;
            case Waveform::Noise:
                noise = noise * 1664525u + 1013904223u;
                value = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
                break;
        }
        out.values.push_back(value * level * note.volume);
        phase += phaseStep;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
        }
        const double nextSine = sine * turnCos + cosine * turnSin;
        cosine = cosine * turnCos - sine * turnSin;
        sine = nextSine;
    }
    return out;
}

#ifndef __EMSCRIPTEN__
// The cores this process may run on (a process pinned to one gains nothing from threads).
std::size_t UsableCores() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return std::max(1, CPU_COUNT(&allowed));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}
#endif

// The notes are made side by side where there are threads (a long piece of music is most of the
// window's start otherwise); the web build has none.
void SynthesiseEach(const std::vector<Note>& notes, int sampleRate, std::size_t length,
                    std::vector<NoteSamples>& out) {
#ifdef __EMSCRIPTEN__
    for (std::size_t i = 0; i < notes.size(); ++i) {
        out[i] = SynthesiseNote(notes[i], sampleRate, length);
    }
#else
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < notes.size(); i = next++) {
            out[i] = SynthesiseNote(notes[i], sampleRate, length);
        }
    };
    const std::size_t helpers = std::min<std::size_t>({notes.size() / 8, UsableCores() - 1, 3});
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
#endif
}

}  // namespace

std::vector<float> Synthesise(const std::vector<Note>& notes, int sampleRate) {
    float end = 0.0f;
    for (const Note& note : notes) {
        end = std::max(end, note.startSeconds + note.holdSeconds + note.envelope.releaseSeconds);
    }
    std::vector<float> samples(static_cast<std::size_t>(std::ceil(end * static_cast<float>(sampleRate))),
                               0.0f);
    std::vector<NoteSamples> made(notes.size());
    SynthesiseEach(notes, sampleRate, samples.size(), made);
    // Mixed in the notes' order, so that every sample is the same sum whoever made the notes.
    for (const NoteSamples& note : made) {
        for (std::size_t i = 0; i < note.values.size(); ++i) {
            samples[note.first + i] += note.values[i];
        }
    }
    for (float& sample : samples) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return samples;
}

}  // namespace Tollmere::Platform
