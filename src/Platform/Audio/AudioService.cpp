#include "Platform/Audio/AudioDevice.h"

namespace Tollmere::Platform {

namespace {
NullAudioDevice g_silence;
AudioDevice* g_device = &g_silence;
}  // namespace

AudioDevice& AudioService::Device() {
    return *g_device;
}

void AudioService::Install(AudioDevice* device) {
    g_device = device ? device : &g_silence;
}

}  // namespace Tollmere::Platform
