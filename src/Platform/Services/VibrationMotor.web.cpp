#include <emscripten.h>

#include "Platform/Services/Vibration.h"

// EM_ASM's arguments are $0, $1...: a '$' in what the compiler sees as identifiers.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace Tollmere::Platform {

namespace {

// navigator.vibrate: a phone's browser has it; most desktop browsers have it and do nothing.
// The browser may refuse a pattern (no touch yet, the page hidden); that is its call.
class BrowserVibration : public Haptics {
public:
    bool IsSupported() const override { return true; }
    void Play(HapticPreset preset) override {
        const std::vector<std::uint32_t> pattern = VibrationPattern(preset);
        EM_ASM({ navigator.vibrate(Array.from(HEAPU32.subarray($0 >> 2, ($0 >> 2) + $1))); }, pattern.data(),
               pattern.size());
    }
};

}  // namespace

std::shared_ptr<Haptics> OpenVibrationMotor() {
    const bool hasMotor =
        EM_ASM_INT({ return typeof navigator != 'undefined' && typeof navigator.vibrate == 'function'; });
    if (!hasMotor) {
        return nullptr;
    }
    return std::make_shared<BrowserVibration>();
}

}  // namespace Tollmere::Platform
