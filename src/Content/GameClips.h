#pragma once

#include <memory>

#include "Platform/Audio/AudioClip.h"

namespace Tollmere::Content {

// The game's sounds. Each is synthesised the first time it is played, or all at once by
// Synthesise (the window front end does it while its window opens, so no frame pays for it);
// a game without sound never makes them.
struct GameClips {
    std::shared_ptr<const Platform::AudioClip> starChime;
    std::shared_ptr<const Platform::AudioClip> winJingle;
    std::shared_ptr<const Platform::AudioClip> coinTick;
    std::shared_ptr<const Platform::AudioClip> buttonClick;
    // A quiet eight-bar loop for the main screen.
    std::shared_ptr<const Platform::AudioClip> music;

    static const GameClips& Get();
    // Makes every clip's samples now, on this thread.
    static void SynthesiseAll();
    static constexpr int kSampleRate = 44100;
};

}  // namespace Tollmere::Content
