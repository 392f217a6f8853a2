/*
 * Plays each request on a free mixer channel from a buffer converted for that play. A channel
 * keeps its voice id, its chunk and the samples under the chunk together, and all three stay after
 * the sound ends until the channel is taken again or the device closes. So the order is fixed
 * throughout: halt the channel, free the chunk, and only then replace or release the samples.
 */
#include "Platform/Audio/SdlMixerAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioBackendErrors.h"
#include "Platform/Audio/SdlMixerLibrary.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Platform {

namespace {

constexpr int kFrequency = 44100;

// Linear resampling from the clip's rate, sped up by the pitch, to the device's rate, as
// interleaved 16-bit stereo.
std::vector<std::int16_t> Convert(const AudioClip& clip, float pitch, int deviceFrequency) {
    const std::vector<float>& source = clip.Samples();
    if (source.empty()) {
        return {};
    }
    // Source samples moved per output frame. A 22050 Hz clip at pitch 1 on a 44100 Hz device gives
    // 0.5, so 1000 samples become 2000 frames, or 4000 values; pitch 2 gives a step of 1 and 1000
    // frames.
    const double step = static_cast<double>(clip.SampleRate()) * pitch / deviceFrequency;
    const auto frames = static_cast<std::size_t>(static_cast<double>(source.size()) / step);
    std::vector<std::int16_t> out(frames * 2);
    if (step == 1.0) {
        // The clip's own rate and pitch, as the music plays: sample for sample, nothing to mix.
        for (std::size_t frame = 0; frame < frames; ++frame) {
            out[frame * 2] = out[frame * 2 + 1] =
                static_cast<std::int16_t>(std::clamp(source[frame], -1.0f, 1.0f) * 32767.0f);
        }
        return out;
    }
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double position = static_cast<double>(frame) * step;
        const auto index = static_cast<std::size_t>(position);
        // Past the last sample the blend runs towards silence, which also keeps the read inside
        // the clip.
        const float next = index + 1 < source.size() ? source[index + 1] : 0.0f;
        const float t = static_cast<float>(position - static_cast<double>(index));
        const float value = std::clamp(source[index] + (next - source[index]) * t, -1.0f, 1.0f);
        out[frame * 2] = out[frame * 2 + 1] = static_cast<std::int16_t>(value * 32767.0f);
    }
    return out;
}

}  // namespace

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::Open(Log& log) {
    const char* missing = nullptr;
    const SdlMixerLibrary* mix = SdlMixerLibrary::Get(missing);
    if (!mix) {
        log.Warn(std::string("No sound: ") + missing + "; the game runs silent.");
        return nullptr;
    }
    SilenceAudioBackendErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warn(std::string("No audio device is available (") + SDL_GetError() + "); the game runs silent.");
        return nullptr;
    }
    // No format changes allowed: SDL converts for the hardware, so every chunk is 16-bit stereo.
    if (mix->OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        log.Warn(std::string("The audio device could not be opened (") + SDL_GetError() +
                 "); the game runs silent.");
        // Undoes the successful SDL_InitSubSystem above, as no device object exists yet whose
        // destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(*mix, kFrequency));
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    // Channel -1 means all of them. They are halted before their chunks go, and the sample buffers
    // outlive this body because members are destroyed after it.
    _mix->HaltChannel(-1);
    for (Channel& channel : _channels) {
        if (channel.chunk) {
            _mix->FreeChunk(channel.chunk);
        }
    }
    _mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudioDevice::ChannelOf(AudioVoice voice) const {
    // Channels without a sound carry voice 0, so a search for 0 would match one of them.
    if (voice == 0) {
        return -1;
    }
    for (int index = 0; index < kChannels; ++index) {
        if (_channels[static_cast<std::size_t>(index)].voice == voice) {
            return index;
        }
    }
    return -1;
}

AudioVoice SdlMixerAudioDevice::Play(const AudioPlayRequest& request) {
    if (!request.clip) {
        return 0;
    }
    int free = -1;
    for (int index = 0; index < kChannels && free < 0; ++index) {
        // A channel whose sound has run out counts as free, although it still holds the old voice
        // and chunk.
        if (!_mix->Playing(index)) {
            free = index;
        }
    }
    if (free < 0) {
        return 0;  // every channel busy: a sound dropped is better than one cut off
    }
    Channel& channel = _channels[static_cast<std::size_t>(free)];
    // Halted first, so the mixer thread is surely done with the old samples.
    _mix->HaltChannel(free);
    if (channel.chunk) {
        _mix->FreeChunk(channel.chunk);
        channel.chunk = nullptr;
    }
    channel.samples = Convert(*request.clip, request.pitch, _frequency);
    if (channel.samples.empty()) {
        channel.voice = 0;
        return 0;
    }
    // The mixer does not copy these samples: the chunk points into the vector, which must not be
    // resized or freed while the chunk is in use. The length is in bytes, four for each stereo
    // frame.
    channel.chunk = _mix->QuickLoad_RAW(reinterpret_cast<Uint8*>(channel.samples.data()),
                                        static_cast<Uint32>(channel.samples.size() * sizeof(std::int16_t)));
    if (!channel.chunk) {
        channel.voice = 0;
        return 0;
    }
    _mix->Volume(free,
                 static_cast<int>(std::lround(std::clamp(request.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // For the loop count, -1 repeats without end and 0 plays once; the last -1 sets no time limit.
    // If this fails, the chunk stays with the channel for the next Play or the destructor to free.
    if (_mix->PlayChannelTimed(free, channel.chunk, request.loop ? -1 : 0, -1) < 0) {
        channel.voice = 0;
        return 0;
    }
    // Counted up only once the sound has started, so the first voice is 1 and 0 stays free to mean
    // none.
    channel.voice = ++_lastVoice;
    return channel.voice;
}

void SdlMixerAudioDevice::Stop(AudioVoice voice) {
    if (const int index = ChannelOf(voice); index >= 0) {
        _mix->HaltChannel(index);
        _channels[static_cast<std::size_t>(index)].voice = 0;
    }
}

bool SdlMixerAudioDevice::IsPlaying(AudioVoice voice) const {
    const int index = ChannelOf(voice);
    // The id alone is not enough, since a sound that ended by itself leaves its voice on the
    // channel.
    return index >= 0 && _mix->Playing(index);
}

}  // namespace Tollmere::Platform
