#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Services/Haptics.h"

typedef struct _SDL_GameController SDL_GameController;

namespace Tollmere::Platform {

// Haptics through a game controller's rumble motors. Each preset is a short pattern of pulses;
// the first pulse starts at once and the rest are sent by Update, which the window loop calls
// every turn. A new preset replaces the one still playing.
class SdlHaptics : public Haptics {
public:
    struct Pulse {
        std::uint32_t startMs = 0;  // from the start of the pattern
        std::uint32_t durationMs = 0;
        std::uint16_t lowFrequency = 0;   // strength of the heavy motor
        std::uint16_t highFrequency = 0;  // strength of the light motor
    };
    // Asks the motors for one pulse; false when the device refused.
    using RumbleFunction = std::function<bool(const Pulse&)>;
    using MillisecondClock = std::function<std::uint32_t()>;

    static const std::vector<Pulse>& PatternFor(HapticPreset preset);

    // The first plugged-in controller that can rumble; null, with nothing logged, when there is
    // none. Starts SDL's controller subsystem, which it keeps while it lives.
    static std::shared_ptr<SdlHaptics> OpenFirstController();

    SdlHaptics(RumbleFunction rumble, MillisecondClock now);
    ~SdlHaptics() override;

    bool IsSupported() const override { return true; }
    void Play(HapticPreset preset) override;
    void Update();

private:
    RumbleFunction _rumble;
    MillisecondClock _now;
    const std::vector<Pulse>* _pattern = nullptr;
    std::size_t _nextPulse = 0;
    std::uint32_t _patternStart = 0;
    SDL_GameController* _controller = nullptr;
};

}  // namespace Tollmere::Platform
