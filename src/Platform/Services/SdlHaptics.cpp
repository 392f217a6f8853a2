/*
 * Plays a preset by stepping through its pulse table against a millisecond clock. Play selects the
 * table, restarts the cursor and calls Update, which sends the pulses that are due and lets go of
 * the table after the last. Rumble and clock are passed in as functions, and OpenFirstController
 * supplies the SDL ones.
 */
#include "Platform/Services/SdlHaptics.h"

#include <SDL.h>

#include <map>

namespace Tollmere::Platform {

const std::vector<SdlHaptics::Pulse>& SdlHaptics::PatternFor(HapticPreset preset) {
    // Short and light for feedback on touches; longer, repeated and heavier for outcomes.
    static const std::map<HapticPreset, std::vector<Pulse>> patterns = {
        {HapticPreset::Selection, {{0, 20, 0x0000, 0x3000}}},
        {HapticPreset::Success, {{0, 40, 0x2000, 0x6000}, {90, 60, 0x4000, 0x9000}}},
        {HapticPreset::Warning, {{0, 60, 0x5000, 0x5000}, {120, 60, 0x5000, 0x5000}}},
        {HapticPreset::Failure,
         {{0, 60, 0x9000, 0x4000}, {100, 60, 0x9000, 0x4000}, {200, 90, 0xB000, 0x5000}}},
        {HapticPreset::LightImpact, {{0, 30, 0x4000, 0x2000}}},
        {HapticPreset::HeavyImpact, {{0, 60, 0xC000, 0x8000}}},
        {HapticPreset::RigidImpact, {{0, 25, 0x2000, 0xFFFF}}},
    };
    // The table is static, so _pattern can keep pointing into it. A preset with no entry makes
    // at() throw.
    return patterns.at(preset);
}

std::shared_ptr<SdlHaptics> SdlHaptics::OpenFirstController() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return nullptr;
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) {
            continue;
        }
        SDL_GameController* controller = SDL_GameControllerOpen(index);
        if (!controller) {
            continue;
        }
        if (!SDL_GameControllerHasRumble(controller)) {
            SDL_GameControllerClose(controller);
            continue;
        }
        auto haptics = std::make_shared<SdlHaptics>(
            [controller](const Pulse& pulse) {
                return SDL_GameControllerRumble(controller, pulse.lowFrequency, pulse.highFrequency,
                                                pulse.durationMs) == 0;
            },
            [] { return static_cast<std::uint32_t>(SDL_GetTicks64()); });
        // Ownership passes here: the destructor closes this controller, while an object built
        // directly from two functions has none to close.
        haptics->_controller = controller;
        return haptics;
    }
    // Balances the successful init above; SDL counts these, so other users of the subsystem keep
    // it.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

SdlHaptics::SdlHaptics(RumbleFunction rumble, MillisecondClock now)
    : _rumble(std::move(rumble)), _now(std::move(now)) {}

SdlHaptics::~SdlHaptics() {
    if (_controller) {
        SDL_GameControllerClose(_controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlHaptics::Play(HapticPreset preset) {
    _pattern = &PatternFor(preset);
    _nextPulse = 0;
    _patternStart = _now();
    Update();
}

void SdlHaptics::Update() {
    if (!_pattern) {
        return;
    }
    // Unsigned subtraction survives the 32-bit clock wrapping: from 4294967290 to 10 is 16 ms.
    const std::uint32_t elapsed = _now() - _patternStart;
    // Several pulses can be due after a slow turn: if Failure's second Update comes at 210 ms, it
    // sends the pulses of 100 and 200 together.
    while (_nextPulse < _pattern->size() && (*_pattern)[_nextPulse].startMs <= elapsed) {
        // A refused pulse is not retried: a late rumble would no longer match what it marks.
        _rumble((*_pattern)[_nextPulse]);
        ++_nextPulse;
    }
    if (_nextPulse == _pattern->size()) {
        _pattern = nullptr;
    }
}

}  // namespace Tollmere::Platform
