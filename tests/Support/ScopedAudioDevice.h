#pragma once

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Engine/Engine.h"

namespace Tollmere::Testing {

// Installs a sound device in an engine for a scope and puts the previous one back however the
// scope ends (a failed ASSERT returns early), so the engine never keeps a device that is gone.
// Declare it after the device, so that it ends first.
class ScopedAudioDevice {
public:
    ScopedAudioDevice(Platform::Engine& engine, Platform::AudioDevice& device)
        : _engine(engine), _previous(engine.InstalledAudioDevice()) {
        _engine.InstallAudioDevice(&device);
    }
    ~ScopedAudioDevice() { _engine.InstallAudioDevice(_previous); }
    ScopedAudioDevice(const ScopedAudioDevice&) = delete;
    ScopedAudioDevice& operator=(const ScopedAudioDevice&) = delete;

private:
    Platform::Engine& _engine;
    Platform::AudioDevice* _previous;
};

}  // namespace Tollmere::Testing
