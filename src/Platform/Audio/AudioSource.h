#pragma once

#include <memory>

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

// Plays a clip at its object. Sound and music are switched off by the saved settings
// "sound_on" and "music_on" (1 by default): a source on a switched-off channel plays nothing,
// and a looping source follows the switch while it is meant to play, stopping and starting
// again as the player flips it. A source stops its sounds when its object is hidden.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool isMusic = false;
    // Starts playing on the source's first frame (the scene's music).
    bool playOnAwake = false;

    // (Re)starts the clip; a source without a clip does nothing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays another clip once over whatever the source plays, leaving Play's sound alone.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

    // False while the player has switched this source's channel off.
    bool ChannelIsOn() const;

    void OnFirstFrame() override {
        if (playOnAwake) {
            Play();
        }
    }
    void OnDeactivate() override;
    void OnFrame() override;

private:
    AudioPlayRequest Request(std::shared_ptr<const AudioClip> what, float volumeScale, bool looping) const;

    AudioVoice _voice = 0;
    bool _wantsLoop = false;  // Play was called on a looping source and Stop was not
};

}  // namespace Tollmere::Platform
