/*
 * An empty version, so callers need no special case for browsers.
 */
#include "Platform/Audio/AudioBackendErrors.h"

namespace Tollmere::Platform {

void SilenceAudioBackendErrors() {}

}  // namespace Tollmere::Platform
