#include "Platform/Audio/AudioDevice.h"

#include "Platform/Core/EngineContext.h"

namespace Tollmere::Platform {

namespace {
// Plays nothing and keeps nothing, so one for the whole program is shared safely.
NullAudioDevice g_silence;
}  // namespace

AudioDevice& AudioService::Device(const EngineContext& engine) {
    AudioDevice* device = engine.InstalledAudioDevice();
    return device ? *device : g_silence;
}

}  // namespace Tollmere::Platform
