#pragma once

#include <SDL_mixer.h>

namespace Tollmere::Platform {

// The few functions of the mixing library the sound device calls. Natively the library is
// opened only when a sound device is, not at the program's start: it brings in some forty
// libraries of its own (decoders and sound servers), and loading them is most of the start of a
// game that never plays a sound (headless, the driver, a replay). The web build links it.
struct SdlMixerLibrary {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;

    // Null, with a sentence in `error`, when the library or one of its functions is missing.
    // Opened once and kept for the process's life.
    static const SdlMixerLibrary* Get(const char*& error);
};

}  // namespace Tollmere::Platform
