#include "Scripts/Managers/HapticManager.h"

#include "Platform/Engine/Engine.h"

namespace Tollmere::Scripts::Managers {

void HapticManager::OnCreate() {
    ClaimInstance(*this);
}

void HapticManager::OnFirstFrame() {
    // Read once: the device does not change while the game runs.
    _isHapticSupported = Engine().GetHaptics().IsSupported();
}

void HapticManager::Play(Platform::HapticPreset preset) {
    if (_isHapticSupported) {
        Engine().GetHaptics().Play(preset);
    }
}

}  // namespace Tollmere::Scripts::Managers
