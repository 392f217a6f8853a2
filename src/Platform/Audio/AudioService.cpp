#include "Platform/Audio/AudioDevice.h"

#include "Platform/Core/Engine.h"

namespace Tollmere::Platform {

namespace {
// Plays nothing and keeps nothing, so one for the whole program is shared safely.
NullAudioDevice g_silence;
}  // namespace

AudioDevice& AudioService::Device() {
    const Engine* engine = Engine::CurrentOrNull();
    AudioDevice* device = engine ? engine->InstalledAudioDevice() : nullptr;
    return device ? *device : g_silence;
}

void AudioService::Install(AudioDevice* device) {
    if (Engine* engine = Engine::CurrentOrNull()) {
        engine->InstallAudioDevice(device);
    }
}

}  // namespace Tollmere::Platform
