#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Audio/AudioDevice.h"

struct Mix_Chunk;

namespace Tollmere::Platform {

struct SdlMixerLibrary;

class Log;

// Sounds through SDL_mixer: each play takes a free mixer channel and its own copy of the clip,
// resampled for the pitch and converted for the device. Music loops on channels like any other
// sound; the game's music is synthesised too.
class SdlMixerAudioDevice : public AudioDevice {
public:
    // Null when no audio device can be opened; says so in one log line, and the game runs silent.
    static std::unique_ptr<SdlMixerAudioDevice> Open(Log& log);
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    AudioVoice Play(const AudioPlayRequest& request) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;

    static constexpr int kChannels = 16;

private:
    struct Channel {
        AudioVoice voice = 0;
        Mix_Chunk* chunk = nullptr;
        std::vector<std::int16_t> samples;  // interleaved stereo; the chunk points into it
    };

    SdlMixerAudioDevice(const SdlMixerLibrary& mix, int frequency) : _mix(&mix), _frequency(frequency) {}
    int ChannelOf(AudioVoice voice) const;

    const SdlMixerLibrary* _mix;
    int _frequency;
    std::array<Channel, kChannels> _channels;
    AudioVoice _lastVoice = 0;
};

}  // namespace Tollmere::Platform
