// The station's passenger walks. Passenger i of the first pool and passenger i of the second
// always move together, each on its own train's side. Every loop compares the index with the
// pools' current size at each pass, so a passenger added by a customer step while a routine
// runs is reached by it too.

#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Templates.h"
#include "Platform/Services/Log.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Managers/PoolManager.h"
#include "Scripts/Managers/StationManager.h"
#include "Scripts/Signals/IdleSignals.h"

namespace Tollmere::Scripts::Managers {

using Platform::Ease;
using Platform::Ref;
using Platform::SceneObject;
using Platform::Transform;
using Platform::WaitSeconds;
namespace Tweens = Platform::Tweens;

namespace {

constexpr const char* kPassengerTemplate = "Spawnables/Stickman";
constexpr float kWalkToWaitSeconds = 2.0f;
constexpr float kWalkToWaitGap = 0.3f;
constexpr float kBoardSeconds = 1.0f;
constexpr float kBoardGap = 0.1f;
constexpr float kGetOffSeconds = 1.5f;
constexpr float kGetOffGap = 0.1f;
constexpr float kWalkAwaySeconds = 2.0f;
constexpr float kWalkAwayGap = 0.3f;
constexpr float kNoDoorNearer = 1000.0f;
const glm::vec3 kPuffOffset{0.0f, 0.5f, -0.5f};

// Passenger i of both pools with its two waiting places, or nulls once i is past any of them.
struct PassengerPair {
    Transform* first = nullptr;
    Transform* second = nullptr;
    explicit operator bool() const { return first && second; }
};

PassengerPair PairAt(const std::vector<StationManager::TransformRef>& firstPool,
                     const std::vector<StationManager::TransformRef>& secondPool, std::size_t i) {
    if (i >= firstPool.size() || i >= secondPool.size()) {
        return {};
    }
    return {firstPool[i].Get(), secondPool[i].Get()};
}

glm::vec3 WorldPositionOf(const std::vector<StationManager::TransformRef>& places, std::size_t i,
                          glm::vec3 fallback) {
    const Transform* place = i < places.size() ? places[i].Get() : nullptr;
    return place ? place->Position() : fallback;
}

glm::vec3 WorldPositionOf(const StationManager::TransformRef& place) {
    const Transform* target = place.Get();
    return target ? target->Position() : glm::vec3(0.0f);
}

// The door of the group nearest to `passenger`: strictly nearer replaces, so ties keep the
// earlier child, and child 0 stands when no door is nearer than the starting best.
glm::vec3 NearestDoor(const std::vector<StationManager::TransformRef>& groups, int level,
                      const Transform& passenger) {
    const Transform* group = level >= 0 && static_cast<std::size_t>(level) < groups.size()
                                 ? groups[static_cast<std::size_t>(level)].Get()
                                 : nullptr;
    if (!group || group->ChildCount() == 0) {
        return passenger.Position();
    }
    const glm::vec3 from = passenger.Position();
    std::size_t best = 0;
    float bestDistance = kNoDoorNearer;
    for (std::size_t i = 0; i < group->ChildCount(); ++i) {
        const float distance = glm::distance(group->GetChild(i)->Position(), from);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return group->GetChild(best)->Position();
}

}  // namespace

Transform& StationManager::AddPassenger(std::vector<TransformRef>& pool, const TransformRef& appearingPoint) {
    Platform::Engine& engine = Engine();
    const Platform::Template* figure = engine.Templates().Load(kPassengerTemplate);
    // Without the figure template the passenger is an empty object: the walks, boarding and
    // income still run, only nothing is drawn.
    SceneObject& passenger = figure ? Platform::Instantiate(*figure, &GetSceneObject())
                                    : engine.ActiveScene()->CreateObject("Stickman", &GetSceneObject());
    passenger.GetTransform().SetLocalScale(glm::vec3(kPassengerScale));
    passenger.GetTransform().SetPosition(WorldPositionOf(appearingPoint));
    pool.emplace_back(&passenger.GetTransform());
    return passenger.GetTransform();
}

void StationManager::InitPassengers() {
    for (const TransformRef& passenger : firstTrainPeoplePool) {
        if (passenger) {
            passenger->SetPosition(WorldPositionOf(firstTrainPassengerPos));
        }
    }
    for (const TransformRef& passenger : secondTrainPeoplePool) {
        if (passenger) {
            passenger->SetPosition(WorldPositionOf(secondTrainPassengerPos));
        }
    }
}

Platform::Routine StationManager::MovePassengersToStop() {
    for (std::size_t i = 0; i < firstTrainPeoplePool.size(); ++i) {
        if (const PassengerPair pair = PairAt(firstTrainPeoplePool, secondTrainPeoplePool, i)) {
            const glm::vec3 firstWait = WorldPositionOf(firstTrainWaitingPos, i, pair.first->Position());
            const glm::vec3 secondWait = WorldPositionOf(secondTrainWaitingPos, i, pair.second->Position());
            Tweens::Kill(*pair.first);
            pair.first->SetPosition(WorldPositionOf(firstTrainPassengerPos));
            pair.second->SetPosition(WorldPositionOf(secondTrainPassengerPos));
            Tweens::Kill(*pair.second);
            Tweens::Move(*pair.first, firstWait, kWalkToWaitSeconds).SetEase(Ease::OutSine);
            Tweens::Move(*pair.second, secondWait, kWalkToWaitSeconds).SetEase(Ease::OutSine);
        }
        co_await WaitSeconds{kWalkToWaitGap};
    }
}

Platform::Routine StationManager::BoardPassengers() {
    for (std::size_t i = 0; i < firstTrainPeoplePool.size(); ++i) {
        if (const PassengerPair pair = PairAt(firstTrainPeoplePool, secondTrainPeoplePool, i)) {
            const glm::vec3 firstDoor = NearestDoor(firstTrainBoardingPosLevels, _trainLevel, *pair.first);
            const glm::vec3 secondDoor = NearestDoor(secondTrainBoardingPosLevels, _trainLevel, *pair.second);
            Tweens::Kill(*pair.first);
            Tweens::Kill(*pair.second);
            const Ref<StationManager> self(this);
            for (const auto& [passenger, door] :
                 {std::pair{pair.first, firstDoor}, std::pair{pair.second, secondDoor}}) {
                const Ref<SceneObject> figure(&passenger->GetSceneObject());
                Tweens::Move(*passenger, door, kBoardSeconds)
                    .SetEase(Ease::InSine)
                    .OnComplete(*this, [self, figure] {
                        StationManager* station = self.Get();
                        SceneObject* boarded = figure.Get();
                        if (station && boarded) {
                            station->ResetPassenger(*boarded);
                        }
                    });
            }
        }
        co_await WaitSeconds{kBoardGap};
    }
}

void StationManager::ResetPassenger(SceneObject& passenger) {
    passenger.SetActive(false);
    DeployParticle(passenger.GetTransform());
}

void StationManager::DeployParticle(Transform& passenger) {
    if (PoolManager* pool = PoolManager::Instance(Engine())) {
        pool->GetPassengerPuffParticle(passenger.Position() + kPuffOffset);
    }
}

Platform::Routine StationManager::LeavePassengers() {
    for (std::size_t i = 0; i < firstTrainPeoplePool.size(); ++i) {
        if (const PassengerPair pair = PairAt(firstTrainPeoplePool, secondTrainPeoplePool, i)) {
            const glm::vec3 firstWait = WorldPositionOf(firstTrainWaitingPos, i, pair.first->Position());
            const glm::vec3 secondWait = WorldPositionOf(secondTrainWaitingPos, i, pair.second->Position());
            DeployParticle(*pair.first);
            DeployParticle(*pair.second);
            pair.first->GetSceneObject().SetActive(true);
            pair.second->GetSceneObject().SetActive(true);
            Tweens::Kill(*pair.first);
            Tweens::Kill(*pair.second);
            Tweens::Move(*pair.first, firstWait, kGetOffSeconds).SetEase(Ease::OutSine);
            Tweens::Move(*pair.second, secondWait, kGetOffSeconds).SetEase(Ease::OutSine);
        }
        co_await WaitSeconds{kGetOffGap};
    }
    if (Signals::IdleSignals* idle = Signals::IdleSignals::Instance(Engine())) {
        idle->OnPassengerIncome.Raise(_passengerCount / 2);
    }
    StartRoutine(MovePassengerFromStop());
}

Platform::Routine StationManager::MovePassengerFromStop() {
    for (std::size_t i = 0; i < firstTrainPeoplePool.size(); ++i) {
        if (const PassengerPair pair = PairAt(firstTrainPeoplePool, secondTrainPeoplePool, i)) {
            Tweens::Kill(*pair.first);
            Tweens::Kill(*pair.second);
            Tweens::Move(*pair.first, WorldPositionOf(firstTrainLeavingPos), kWalkAwaySeconds)
                .SetEase(Ease::InSine);
            Tweens::Move(*pair.second, WorldPositionOf(secondTrainLeavingPos), kWalkAwaySeconds)
                .SetEase(Ease::InSine);
        }
        co_await WaitSeconds{kWalkAwayGap};
    }
    StartRoutine(MovePassengersToStop());
}

}  // namespace Tollmere::Scripts::Managers
