/*
 * Supplies the table of mixer functions that the sound device calls through, filled from linked
 * symbols on the web and by name from a shared library elsewhere. Either way the caller gets a
 * pointer to a table it does not own, or null with the reason in the error argument.
 */
#include "Platform/Audio/SdlMixerLibrary.h"

#include "Platform/Services/LateLibrary.h"

namespace Tollmere::Platform {

const SdlMixerLibrary* SdlMixerLibrary::Get(const char*& error) {
#ifdef __EMSCRIPTEN__
    // Filled by position, so this list must keep the order of the struct's members.
    static const SdlMixerLibrary linked{&Mix_OpenAudioDevice,  &Mix_AllocateChannels, &Mix_CloseAudio,
                                        &Mix_QuickLoad_RAW,    &Mix_FreeChunk,        &Mix_Volume,
                                        &Mix_PlayChannelTimed, &Mix_HaltChannel,      &Mix_Playing};
    error = nullptr;
    return &linked;
#else
    // Its soname as the 2.x package installs it.
    return OpenLateLibrary<SdlMixerLibrary>(
        "libSDL2_mixer-2.0.so.0", "the sound mixing library",
        [](const LateLibrary& library, SdlMixerLibrary& f) {
            // The chain stops at the first name not found, so success means that every pointer is
            // set.
            return library.Find("Mix_OpenAudioDevice", f.OpenAudioDevice) &&
                   library.Find("Mix_AllocateChannels", f.AllocateChannels) &&
                   library.Find("Mix_CloseAudio", f.CloseAudio) &&
                   library.Find("Mix_QuickLoad_RAW", f.QuickLoad_RAW) &&
                   library.Find("Mix_FreeChunk", f.FreeChunk) && library.Find("Mix_Volume", f.Volume) &&
                   library.Find("Mix_PlayChannelTimed", f.PlayChannelTimed) &&
                   library.Find("Mix_HaltChannel", f.HaltChannel) && library.Find("Mix_Playing", f.Playing);
        },
        error);
#endif
}

}  // namespace Tollmere::Platform
