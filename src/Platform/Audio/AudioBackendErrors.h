#pragma once

namespace Tollmere::Platform {

// Without a sound card ALSA writes several lines of its own configuration trouble to stderr
// before SDL gives up; the game's one line says all the player needs. SDL loads the same
// libasound, so its calls report through the handler this installs. A browser has no ALSA and
// nothing to silence.
void SilenceAudioBackendErrors();

}  // namespace Tollmere::Platform
