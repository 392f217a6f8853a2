/*
 * Builds a small station scene with known positions and times, and records each signal raised in
 * it. BuildStation registers the templates and the recorder first, then makes the signals, the
 * pool, two trains with their bodies, the waiting places and doors, and the price list. The
 * remaining functions read that scene or search the record, so they need BuildStation to have run.
 * Raises and their frames are kept in two lists that share an index.
 */
#include "Support/StationSceneFixture.h"

#include <cmath>

#include "Content/SceneBuilders.h"
#include "Platform/Core/Signal.h"
#include "Platform/Core/Templates.h"
#include "Platform/Render/ParticleEffect.h"

namespace Tollmere::Testing {

using namespace Tollmere::Platform;
using Scripts::Managers::PoolManager;
using Scripts::Managers::StationManager;
using Scripts::Managers::StatsManager;

namespace {

// Wagons and doors are both spaced by this length, so door w has the same x as wagon w: -1.5,
// -3.0, -4.5.
constexpr float kWagonLength = 1.5f;

// The position is relative to the parent, or to the scene when there is none.
SceneObject& Point(Scene& scene, const std::string& name, SceneObject* parent, glm::vec3 position) {
    SceneObject& point = scene.CreateObject(name, parent);
    point.GetTransform().SetLocalPosition(position);
    return point;
}

void RegisterTemplates(Engine& engine) {
    engine.Templates().Register("Spawnables/Stickman", [](Scene& scene, SceneObject* parent) -> SceneObject& {
        return scene.CreateObject("Stickman", parent);
    });
    for (const char* path : {"Spawnables/PassengerPuff", "Spawnables/Upgrade Particle"}) {
        engine.Templates().Register(path, [](Scene& scene, SceneObject* parent) -> SceneObject& {
            SceneObject& effect = scene.CreateObject("Effect", parent);
            effect.AddComponent<ParticleEffect>().duration = 0.5f;
            return effect;
        });
    }
}

}  // namespace

StationSceneFixture::~StationSceneFixture() {
    // The recorder holds a pointer to this fixture, while the engine belongs to the base class and
    // is destroyed later. Without this, a raise during its shutdown would write into lists that
    // are already gone.
    GetEngine().SetRaiseTap({});
}

void StationSceneFixture::BuildStation(const Layout& layout) {
    RegisterTemplates(GetEngine());
    // Set before the build, so raises made while the scene comes up are recorded as well.
    GetEngine().SetRaiseTap([this](std::string_view name, const SignalArgument& argument) {
        std::string entry(name);
        // An int argument of 1 gives "Class.Signal(1)". An argument that is neither int nor bool
        // leaves the bare name, so tests cannot tell such raises apart by value.
        if (const int* value = std::get_if<int>(&argument)) {
            entry += "(" + std::to_string(*value) + ")";
        } else if (const bool* flag = std::get_if<bool>(&argument)) {
            entry += *flag ? "(true)" : "(false)";
        }
        raises.push_back(entry);
        raiseFrames.push_back(Frame());
    });
    Build([&](Scene& scene) {
        Content::BuildSignals(scene);
        SceneObject& poolObject = scene.CreateObject("PoolManager");
        pool = &poolObject.AddComponent<PoolManager>();
        pool->passengerPuffPoolSize = layout.puffPoolSize;
        pool->upgradeEffectPoolSize = layout.upgradeEffectPoolSize;

        SceneObject& stationObject = scene.CreateObject("StationManager");
        trainRoot = &Point(scene, "trainRoot", &stationObject, {0.0f, 0.0f, 0.0f});
        // The first train stands at z = -2 and leaves towards +x; the second at z = +2, towards -x.
        const float side[2] = {-2.0f, 2.0f};
        for (int t = 0; t < 2; ++t) {
            SceneObject& train = Point(scene, "Train" + std::to_string(t), trainRoot, {0.0f, 0.0f, side[t]});
            for (int level = 0; level < layout.levels; ++level) {
                SceneObject& body = Point(scene, "Body" + std::to_string(level), &train, {0.0f, 0.0f, 0.0f});
                // The body of level n has n + 1 wagons, so each level is one wagon longer than the
                // last.
                for (int w = 0; w <= level; ++w) {
                    Point(scene, "Wagon", &body, {-kWagonLength * static_cast<float>(w + 1), 0.0f, 0.0f});
                }
                // All bodies start hidden; the station shows the one of its level.
                body.SetActive(false);
            }
        }
        // The fields are filled after the component is added but still within the build scope,
        // before the station has run a frame.
        auto& manager = stationObject.AddComponent<StationManager>();
        manager.trainRoot = &trainRoot->GetTransform();
        manager.trainArrivalTime = layout.trainArrivalTime;
        manager.firstTrainDestinationLocalPosX = 20.0f;
        manager.secondTrainDestinationLocalPosX = -20.0f;
        manager.firstTrainPassengerPos =
            &Point(scene, "firstTrainPassengerPos", &stationObject, {6, 0, -1}).GetTransform();
        manager.secondTrainPassengerPos =
            &Point(scene, "secondTrainPassengerPos", &stationObject, {6, 0, 1}).GetTransform();
        manager.firstTrainLeavingPos =
            &Point(scene, "firstTrainLeavingPos", &stationObject, {-6, 0, -1}).GetTransform();
        manager.secondTrainLeavingPos =
            &Point(scene, "secondTrainLeavingPos", &stationObject, {-6, 0, 1}).GetTransform();
        for (int i = 0; i < layout.waitingPlaces; ++i) {
            // The places run from x = 4 in steps of 0.5, so seven of them end at x = 1.
            const float x = 4.0f - 0.5f * static_cast<float>(i);
            manager.firstTrainWaitingPos.emplace_back(
                &Point(scene, "Wait", &stationObject, {x, 0, -1}).GetTransform());
            manager.secondTrainWaitingPos.emplace_back(
                &Point(scene, "Wait", &stationObject, {x, 0, 1}).GetTransform());
        }
        for (int level = 0; level < layout.levels; ++level) {
            for (int t = 0; t < 2; ++t) {
                SceneObject& group = Point(scene, "Doors" + std::to_string(level), &stationObject, {0, 0, 0});
                for (int w = 0; w <= level; ++w) {
                    // With the trains at z = -2 and 2, the doors lie at z = -1.4 and 1.4, between
                    // the waiting places and the track.
                    Point(scene, "Door", &group,
                          {-kWagonLength * static_cast<float>(w + 1), 0.0f, side[t] * 0.7f});
                }
                (t == 0 ? manager.firstTrainBoardingPosLevels : manager.secondTrainBoardingPosLevels)
                    .emplace_back(&group.GetTransform());
            }
        }
        // Points into the scene, so it is valid only until that scene is unloaded.
        station = &manager;

        stats = &scene.CreateObject("StatsManager").AddComponent<StatsManager>();
        stats->addCustomerPrices = layout.customerPrices;
        stats->addWagonPrices = layout.wagonPrices;
        stats->addTripPrices = layout.tripPrices;
    });
}

// Relies on creation order: trains are the root's only children and bodies are a train's only
// children, lowest level first.
SceneObject& StationSceneFixture::Body(int train, int level) const {
    return *trainRoot->GetChild(static_cast<std::size_t>(train))->GetChild(static_cast<std::size_t>(level));
}

std::size_t StationSceneFixture::PassengersShown() const {
    std::size_t shown = 0;
    // Counts over both trains, so two passengers in each pool give 4. Entries whose passenger is
    // gone are skipped.
    for (const auto* people : {&station->firstTrainPeoplePool, &station->secondTrainPeoplePool}) {
        for (const auto& passenger : *people) {
            shown += passenger && passenger->GetSceneObject().ActiveSelf() ? 1 : 0;
        }
    }
    return shown;
}

int StationSceneFixture::FramesFor(double seconds) {
    // Gives the first frame at or after the time. The small subtraction keeps rounding errors from
    // adding a frame: 4.6 s may come out a hair above 276 and would then round up to 277.
    return static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
}

// Compares the whole entry, argument included, so "(1)" does not match "(10)".
std::size_t StationSceneFixture::CountRaises(const std::string& entry) const {
    return static_cast<std::size_t>(std::count(raises.begin(), raises.end(), entry));
}

std::uint64_t StationSceneFixture::FirstRaiseFrom(const std::string& entry, std::uint64_t from) const {
    // Entries are stored in the order they were raised, so the first match is also the earliest. A
    // result of 0 means there was none.
    for (std::size_t i = 0; i < raises.size(); ++i) {
        if (raises[i] == entry && raiseFrames[i] >= from) {
            return raiseFrames[i];
        }
    }
    return 0;
}

}  // namespace Tollmere::Testing
