#include "Platform/Services/Vibration.h"

namespace Tollmere::Platform {

// A desktop has no vibration motor; a controller's rumble is SdlHaptics.
std::shared_ptr<Haptics> OpenVibrationMotor() {
    return nullptr;
}

}  // namespace Tollmere::Platform
