#include "Platform/Audio/AudioDevice.h"

#include "Platform/Engine/Engine.h"

namespace Tollmere::Platform {

namespace {
// Plays nothing and keeps nothing, so one for the whole program is shared safely.
NullAudioDevice g_silence;
}  // namespace

AudioDevice& AudioService::Device(const Engine& engine) {
    AudioDevice* device = engine.InstalledAudioDevice();
    return device ? *device : g_silence;
}

}  // namespace Tollmere::Platform
