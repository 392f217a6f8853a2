#include "Platform/Services/Vibration.h"

#include <algorithm>

#include "Platform/Services/SdlHaptics.h"

namespace Tollmere::Platform {

std::vector<std::uint32_t> VibrationPattern(HapticPreset preset) {
    std::vector<std::uint32_t> pattern;
    std::uint32_t motorFreeAt = 0;
    for (const SdlHaptics::Pulse& pulse : SdlHaptics::PatternFor(preset)) {
        if (!pattern.empty()) {
            // Pulses that touch or overlap run on as one.
            if (pulse.startMs <= motorFreeAt) {
                const std::uint32_t end = std::max(motorFreeAt, pulse.startMs + pulse.durationMs);
                pattern.back() += end - motorFreeAt;
                motorFreeAt = end;
                continue;
            }
            pattern.push_back(pulse.startMs - motorFreeAt);
        } else if (pulse.startMs > 0) {
            // A pattern starts at once: a first pulse is never delayed.
            motorFreeAt = pulse.startMs;
        }
        pattern.push_back(pulse.durationMs);
        motorFreeAt = pulse.startMs + pulse.durationMs;
    }
    return pattern;
}

}  // namespace Tollmere::Platform
