#pragma once

#include <memory>

#include "Platform/Audio/AudioClip.h"

namespace Tollmere::Content {

// The game's sounds, synthesised the first time they are asked for (the window front end asks
// at start-up, so no frame pays for it).
struct GameClips {
    std::shared_ptr<const Platform::AudioClip> starChime;
    std::shared_ptr<const Platform::AudioClip> winJingle;
    std::shared_ptr<const Platform::AudioClip> coinTick;
    std::shared_ptr<const Platform::AudioClip> buttonClick;
    // A quiet eight-bar loop for the main screen.
    std::shared_ptr<const Platform::AudioClip> music;

    static const GameClips& Get();
    static constexpr int kSampleRate = 44100;
};

}  // namespace Tollmere::Content
