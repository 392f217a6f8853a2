/*
 * Brings a whole game session to a level scene in which nothing reports in by itself, so that
 * tests can play the track's part by raising signals. OpenLevel comes first; the other helpers
 * need the level scene's managers and signals to exist.
 */
#include "Support/LevelSceneFixture.h"

#include <algorithm>

namespace Tollmere::Testing {

void LevelSceneFixture::OpenLevel() {
    // The referee's tests report trains and passengers by hand, so the layouts keep their camera
    // and ground but lose everything that would report in by itself.
    adjustContent = [](Content::GameContent& content) {
        for (auto* layouts : {&content.levels, &content.fakeLevels}) {
            for (Content::LevelLayout& layout : *layouts) {
                layout.definition.trains.clear();
                layout.definition.stops.clear();
                layout.definition.endStops.clear();
            }
        }
    };
    Start();
    EXPECT_TRUE(RunUntilScene(1));
    Core().OnLevelLoad.Raise(2);
    EXPECT_TRUE(RunUntilScene(2));
    RunFrames(1);
}

bool LevelSceneFixture::WaitForReload(int limit) {
    // The reference turns empty when its manager is destroyed. That shows a reload even though the
    // scene index stays the same.
    Platform::Ref<Scripts::Managers::LevelManager> current(
        Scripts::Managers::LevelManager::Instance(GetEngine()));
    for (int i = 0; i < limit; ++i) {
        RunFrames(1);
        if (!current && Scripts::Managers::LevelManager::Instance(GetEngine())) {
            // One more frame takes the new scene past its first.
            RunFrames(1);
            return true;
        }
    }
    return false;
}

void LevelSceneFixture::ReportIn(int trains, int passengers) {
    for (int i = 0; i < trains; ++i) {
        Level().OnVehicleInitialized.Raise();
    }
    for (int i = 0; i < passengers; ++i) {
        Level().OnPassengerInitialized.Raise();
    }
}

// The mark is an earlier size of the list of raises and must not exceed the present one.
std::size_t LevelSceneFixture::RaisesSince(std::size_t mark, const std::string& entry) const {
    return static_cast<std::size_t>(
        std::count(raises.begin() + static_cast<std::ptrdiff_t>(mark), raises.end(), entry));
}

}  // namespace Tollmere::Testing
