#pragma once

namespace Tollmere::Platform {

// The saved switches of the two audio channels, 1 when on (the default). Spelt here because the
// audio sources read them; the game's list of saved keys (Scripts/SavedKeys.h) names them too.
// Saved games depend on these texts: never change them.
inline constexpr const char* kMusicOnKey = "music_on";
inline constexpr const char* kSoundOnKey = "sound_on";

}  // namespace Tollmere::Platform
