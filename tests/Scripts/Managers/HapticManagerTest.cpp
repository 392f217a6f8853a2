/*
 * Checks which haptic presets reach the fixture's haptics device when the manager's play methods
 * are called. The manager learns on its first frame whether the device supports haptics, so the
 * tests control when that frame runs and what the device answers.
 */
#include "Scripts/Managers/HapticManager.h"

#include <gtest/gtest.h>

#include "Support/EngineFixture.h"

namespace Tollmere::Scripts::Managers {
namespace {

using Platform::HapticPreset;

class HapticManagerTest : public Testing::EngineFixture {
protected:
    // Returns before any frame has run, which lets a test call the manager while support is still
    // unknown.
    HapticManager& Make() {
        HapticManager* manager = nullptr;
        Build([&](Platform::Scene& scene) {
            manager = &scene.CreateObject("haptics").AddComponent<HapticManager>();
        });
        return *manager;
    }
    // The order of the calls matters, because the test of the presets compares the whole sequence.
    void PlayAll(HapticManager& manager) {
        manager.PlaySelectionHaptic();
        manager.PlayRigidHaptic();
        manager.PlaySoftHaptic();
        manager.PlayLightHaptic();
        manager.PlayFailureHaptic();
        manager.PlaySuccessHaptic();
        manager.PlayWarningHaptic();
        manager.PlayHeavyHaptic();
    }
};

TEST_F(HapticManagerTest, PlaysEachPresetOnlyOnceSupportIsKnown) {
    HapticManager& manager = Make();
    PlayAll(manager);
    EXPECT_TRUE(haptics.PlayedPresets().empty()) << "before its first frame support is unknown";
    // This frame settles the support question. The eight calls made before it are dropped, not
    // kept for later.
    RunFrames(1);
    PlayAll(manager);
    std::vector<HapticPreset> presets;
    for (const auto& played : haptics.PlayedPresets()) {
        presets.push_back(played.preset);
    }
    // Eight entries for sixteen calls show that only the second round played. The soft haptic
    // plays LightImpact just as the light one does, so that preset appears twice in a row.
    EXPECT_EQ(presets, (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::RigidImpact,
                                                  HapticPreset::LightImpact, HapticPreset::LightImpact,
                                                  HapticPreset::Failure, HapticPreset::Success,
                                                  HapticPreset::Warning, HapticPreset::HeavyImpact}));
}

TEST_F(HapticManagerTest, AnUnsupportedDevicePlaysNothing) {
    // Set before the manager's first frame, because that is when support becomes known.
    haptics.SetSupported(false);
    HapticManager& manager = Make();
    RunFrames(1);
    PlayAll(manager);
    EXPECT_TRUE(haptics.PlayedPresets().empty());
}

}  // namespace
}  // namespace Tollmere::Scripts::Managers
