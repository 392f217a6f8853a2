#pragma once

#include "Platform/Core/Singleton.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/Services/Haptics.h"

namespace Tollmere::Scripts::Managers {

// The one place the game plays haptic feedback from; callers never test support themselves.
class HapticManager : public Platform::Behaviour, public Platform::Singleton<HapticManager> {
public:
    void OnCreate() override;
    void OnFirstFrame() override;

    void PlaySelectionHaptic() { Play(Platform::HapticPreset::Selection); }
    void PlayRigidHaptic() { Play(Platform::HapticPreset::RigidImpact); }
    // The soft haptic deliberately shares the light-impact pattern.
    void PlaySoftHaptic() { Play(Platform::HapticPreset::LightImpact); }
    void PlayLightHaptic() { Play(Platform::HapticPreset::LightImpact); }
    void PlayFailureHaptic() { Play(Platform::HapticPreset::Failure); }
    void PlaySuccessHaptic() { Play(Platform::HapticPreset::Success); }
    void PlayWarningHaptic() { Play(Platform::HapticPreset::Warning); }
    void PlayHeavyHaptic() { Play(Platform::HapticPreset::HeavyImpact); }

    bool IsHapticSupported() const { return _isHapticSupported; }

private:
    void Play(Platform::HapticPreset preset);

    bool _isHapticSupported = false;
};

}  // namespace Tollmere::Scripts::Managers
