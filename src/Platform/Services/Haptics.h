#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Tollmere::Platform {

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, HeavyImpact, RigidImpact };

inline constexpr std::array<HapticPreset, 7> kAllHapticPresets = {
    HapticPreset::Selection,   HapticPreset::Success,     HapticPreset::Warning,     HapticPreset::Failure,
    HapticPreset::LightImpact, HapticPreset::HeavyImpact, HapticPreset::RigidImpact,
};

// "selection", "success", "warning", "failure", "lightImpact", "heavyImpact", "rigidImpact".
const char* HapticPresetName(HapticPreset preset);

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual bool IsSupported() const = 0;
    // Does nothing on a device without haptics.
    virtual void Play(HapticPreset preset) = 0;
};

class NoHaptics : public Haptics {
public:
    bool IsSupported() const override { return false; }
    void Play(HapticPreset) override {}
};

// For tests and the driver. Every Play is recorded, also while reporting no support, so a test
// can see whether game code asked for a preset it should have skipped. Only the newest
// kKeptRecords are kept (RecordLimit.h).
class RecordingHaptics : public Haptics {
public:
    struct Played {
        std::uint64_t frame = 0;
        HapticPreset preset = HapticPreset::Selection;
        bool operator==(const Played&) const = default;
    };

    explicit RecordingHaptics(bool supported = true) : _supported(supported) {}

    bool IsSupported() const override { return _supported; }
    void Play(HapticPreset preset) override;

    void SetSupported(bool supported) { _supported = supported; }
    // The frame stamped on what is played from now on; the engine sets it at the start of a frame.
    void SetFrame(std::uint64_t frame) { _frame = frame; }
    const std::vector<Played>& PlayedPresets() const { return _played; }
    void Clear() { _played.clear(); }

private:
    bool _supported;
    std::uint64_t _frame = 0;
    std::vector<Played> _played;
};

}  // namespace Tollmere::Platform
