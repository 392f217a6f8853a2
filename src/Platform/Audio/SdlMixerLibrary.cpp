#include "Platform/Audio/SdlMixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace Tollmere::Platform {

namespace {

#ifdef __EMSCRIPTEN__
SdlMixerLibrary Linked() {
    return {&Mix_OpenAudioDevice, &Mix_AllocateChannels, &Mix_CloseAudio,  &Mix_QuickLoad_RAW, &Mix_FreeChunk,
            &Mix_Volume,          &Mix_PlayChannelTimed, &Mix_HaltChannel, &Mix_Playing};
}
#else
template <class F>
bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// The library's own name as its package installs it (the soname of SDL2_mixer 2.x).
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";
#endif

}  // namespace

const SdlMixerLibrary* SdlMixerLibrary::Get(const char*& error) {
#ifdef __EMSCRIPTEN__
    static const SdlMixerLibrary linked = Linked();
    error = nullptr;
    return &linked;
#else
    struct Loaded {
        SdlMixerLibrary functions;
        const char* error = nullptr;
    };
    static const Loaded loaded = [] {
        Loaded result;
        void* library = dlopen(kLibraryName, RTLD_LAZY | RTLD_LOCAL);
        if (!library) {
            result.error = "the sound mixing library is not installed";
            return result;
        }
        SdlMixerLibrary& f = result.functions;
        const bool complete =
            Find(library, "Mix_OpenAudioDevice", f.OpenAudioDevice) &&
            Find(library, "Mix_AllocateChannels", f.AllocateChannels) &&
            Find(library, "Mix_CloseAudio", f.CloseAudio) &&
            Find(library, "Mix_QuickLoad_RAW", f.QuickLoad_RAW) &&
            Find(library, "Mix_FreeChunk", f.FreeChunk) && Find(library, "Mix_Volume", f.Volume) &&
            Find(library, "Mix_PlayChannelTimed", f.PlayChannelTimed) &&
            Find(library, "Mix_HaltChannel", f.HaltChannel) && Find(library, "Mix_Playing", f.Playing);
        if (!complete) {
            result.error = "the sound mixing library lacks a function the game needs";
        }
        return result;
    }();
    error = loaded.error;
    return loaded.error ? nullptr : &loaded.functions;
#endif
}

}  // namespace Tollmere::Platform
