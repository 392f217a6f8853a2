/*
 * Gives presets their text names and records each played preset with the current frame, in the
 * order played.
 */
#include "Platform/Services/Haptics.h"

#include "Platform/Services/RecordLimit.h"

namespace Tollmere::Platform {

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return "selection";
        case HapticPreset::Success:
            return "success";
        case HapticPreset::Warning:
            return "warning";
        case HapticPreset::Failure:
            return "failure";
        case HapticPreset::LightImpact:
            return "lightImpact";
        case HapticPreset::HeavyImpact:
            return "heavyImpact";
        case HapticPreset::RigidImpact:
            return "rigidImpact";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new preset has no name here.
    return "unknown";
}

void RecordingHaptics::Play(HapticPreset preset) {
    AppendKept(_played, Played{_frame, preset});
}

}  // namespace Tollmere::Platform
