/*
 * Replaces ALSA's error handler with an empty one, so its messages are dropped.
 */
#include "Platform/Audio/AudioBackendErrors.h"

#include <alsa/asoundlib.h>

namespace Tollmere::Platform {

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceAudioBackendErrors() {
    snd_lib_error_set_handler(IgnoreAlsaError);
}

}  // namespace Tollmere::Platform
