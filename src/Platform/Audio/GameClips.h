#pragma once

#include <memory>

#include "Platform/Audio/AudioClip.h"

namespace Tollmere::Platform {

// The game's sounds, synthesised the first time they are asked for (the window front end asks
// at start-up, so no frame pays for it).
struct GameClips {
    std::shared_ptr<const AudioClip> starChime;
    std::shared_ptr<const AudioClip> winJingle;
    std::shared_ptr<const AudioClip> coinTick;
    std::shared_ptr<const AudioClip> buttonClick;

    static const GameClips& Get();
    static constexpr int kSampleRate = 44100;
};

}  // namespace Tollmere::Platform
