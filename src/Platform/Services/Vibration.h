#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Services/Haptics.h"

namespace Tollmere::Platform {

// A preset as a phone's vibration motor plays it: milliseconds on, off, on, ... (the form the
// browser's navigator.vibrate takes). Made from the same pulses as a controller's rumble, so a
// preset feels alike on both; a motor has one strength, so only the timing carries over.
std::vector<std::uint32_t> VibrationPattern(HapticPreset preset);

// The phone's vibration motor; null where the device has none (a desktop, or a browser without
// navigator.vibrate), and then the game plays no haptics.
std::shared_ptr<Haptics> OpenVibrationMotor();

}  // namespace Tollmere::Platform
