#pragma once

#include <vector>

#include "Platform/Audio/AudioDevice.h"

namespace Tollmere::Platform {

// For tests: remembers every play. A looping voice plays until stopped; a one-shot voice counts
// as playing until stopped too, since no time passes on this device.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Played {
        AudioVoice voice = 0;
        AudioPlayRequest request;
        bool stopped = false;
    };

    AudioVoice Play(const AudioPlayRequest& request) override {
        _played.push_back({++_lastVoice, request, false});
        return _lastVoice;
    }
    void Stop(AudioVoice voice) override {
        for (Played& played : _played) {
            if (played.voice == voice) {
                played.stopped = true;
            }
        }
    }
    bool IsPlaying(AudioVoice voice) const override {
        for (const Played& played : _played) {
            if (played.voice == voice) {
                return !played.stopped;
            }
        }
        return false;
    }

    const std::vector<Played>& PlayedSounds() const { return _played; }
    void Clear() { _played.clear(); }

private:
    std::vector<Played> _played;
    AudioVoice _lastVoice = 0;
};

}  // namespace Tollmere::Platform
