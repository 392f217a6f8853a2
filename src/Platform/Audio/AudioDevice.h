#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Audio/AudioClip.h"

namespace Tollmere::Platform {

class EngineContext;

enum class AudioChannel { Sound, Music };

struct AudioPlayRequest {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // playback speed: 2 is an octave up and half as long
    bool loop = false;
    AudioChannel channel = AudioChannel::Sound;
};

// A sound being played; 0 means none. Ids are not reused while the device lives, so a stale id
// never stops a newer sound.
using AudioVoice = std::uint64_t;

// Where sounds go. Backends: SDL_mixer (the window), none (headless, driver, tests), and a
// recorder for tests.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual AudioVoice Play(const AudioPlayRequest& request) = 0;
    // A voice that has ended or was never played is ignored.
    virtual void Stop(AudioVoice voice) = 0;
    virtual bool IsPlaying(AudioVoice voice) const = 0;
};

class NullAudioDevice : public AudioDevice {
public:
    AudioVoice Play(const AudioPlayRequest&) override { return 0; }
    void Stop(AudioVoice) override {}
    bool IsPlaying(AudioVoice) const override { return false; }
};

// The device game code plays on: its engine's (EngineContext::InstallAudioDevice), the null device
// until the window front end installs a real one. The installer keeps ownership and must uninstall
// it (with nullptr) before it goes, or let the engine go first.
class AudioService {
public:
    // The engine's installed device, or one that plays nothing.
    static AudioDevice& Device(const EngineContext& engine);
};

}  // namespace Tollmere::Platform
