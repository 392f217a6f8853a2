#pragma once

#include <string>
#include <vector>

#include "Platform/Core/SceneObject.h"
#include "Scripts/Managers/PoolManager.h"
#include "Scripts/Managers/StationManager.h"
#include "Scripts/Managers/StatsManager.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/IdleSignals.h"
#include "Scripts/Signals/UISignals.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Testing {

// A small station built by hand: the hub, two trains on a line along world X with `levels`
// bodies each (body i has i + 1 wagons), a boarding group per level with a door per wagon,
// `waitingPlaces` per train, the particle pool and the stats manager. The figure and effect
// templates are plain objects, so the tests see the station's rules and nothing drawn.
class StationSceneFixture : public EngineFixture {
protected:
    struct Layout {
        int levels = 3;
        int waitingPlaces = 7;
        int puffPoolSize = 8;
        int upgradeEffectPoolSize = 5;
        float trainArrivalTime = 2.0f;
        std::vector<int> customerPrices{100, 200};
        std::vector<int> wagonPrices{300, 600};
        std::vector<int> tripPrices{50, 60, 70};
    };

    // Builds the scene; set store keys before calling it to start from saved values.
    void BuildStation(const Layout& layout);
    void BuildStation() { BuildStation(Layout{}); }

    Scripts::Managers::StationManager& Station() { return *station; }
    Scripts::Managers::StatsManager& Stats() { return *stats; }
    Scripts::Managers::PoolManager& Pools() { return *pool; }
    Scripts::Signals::IdleSignals& Idle() { return *Scripts::Signals::IdleSignals::Instance(GetEngine()); }
    Scripts::Signals::CoreGameSignals& Core() {
        return *Scripts::Signals::CoreGameSignals::Instance(GetEngine());
    }
    Scripts::Signals::UISignals& Ui() { return *Scripts::Signals::UISignals::Instance(GetEngine()); }

    Platform::SceneObject& Body(int train, int level) const;
    std::size_t PassengersShown() const;
    // Frames of `seconds` at the fixture's 60 frames a second, rounded up.
    static int FramesFor(double seconds);

    // Hub raises since the station was built, as "Class.Signal" or "Class.Signal(arg)", with
    // the frame of each.
    std::vector<std::string> raises;
    std::vector<std::uint64_t> raiseFrames;
    std::size_t CountRaises(const std::string& entry) const;
    // The frame of the first raise of `entry` at or after frame `from`, or 0.
    std::uint64_t FirstRaiseFrom(const std::string& entry, std::uint64_t from) const;

    ~StationSceneFixture() override;

    Scripts::Managers::StationManager* station = nullptr;
    Scripts::Managers::StatsManager* stats = nullptr;
    Scripts::Managers::PoolManager* pool = nullptr;
    Platform::SceneObject* trainRoot = nullptr;
};

}  // namespace Tollmere::Testing
