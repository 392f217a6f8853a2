// The station's passenger walks. Passenger i of the first pool and passenger i of the second
// always move together, each on its own train's side. Every loop compares the index with the
// pools' current size at each pass, so a passenger added by a customer step while a routine
// runs is reached by it too.

#include <array>
#include <string>

#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Templates.h"
#include "Platform/Engine/Engine.h"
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

// Each walk has two times: the seconds one passenger is on the way, and the shorter gap before the
// next pair sets off. Pairs therefore overlap: with 2.0 s walks and 0.3 s gaps, up to seven pairs
// are walking to their waiting places at once.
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

// Passenger i of each side's pool, one a side.
using PassengerPair = std::array<Transform*, 2>;

// The fallback covers both an index past the list and an empty entry. The walks pass the
// passenger's own position, so one without a waiting place is not sent off to the world origin.
glm::vec3 WorldPositionOf(const std::vector<StationManager::TransformRef>& places, std::size_t i,
                          glm::vec3 fallback) {
    const Transform* place = i < places.size() ? places[i].Get() : nullptr;
    return place ? place->Position() : fallback;
}

// Unlike the indexed form there is no fallback here: an unset place means the world origin.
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
        // Without a door the passenger's own position is the target, so it boards where it stands.
        return passenger.Position();
    }
    const glm::vec3 from = passenger.Position();
    std::size_t best = 0;
    float bestDistance = kNoDoorNearer;
    for (std::size_t i = 0; i < group->ChildCount(); ++i) {
        const float distance = glm::distance(group->GetChild(i)->Position(), from);
        // Doors at distances 4, 2.5 and 2.5 give index 1: the second replaces the first, and the
        // third is not strictly nearer.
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

// False, with `pair` unset, once i is past the end of either pool or either passenger is gone.
bool StationManager::PairAt(std::size_t i, std::array<Transform*, kSides>& pair) {
    for (std::size_t side = 0; side < kSides; ++side) {
        const std::vector<TransformRef>& pool = Side(side).peoplePool;
        pair[side] = i < pool.size() ? pool[i].Get() : nullptr;
    }
    return pair[0] && pair[1];
}

void StationManager::InitPassengers() {
    for (std::size_t side = 0; side < kSides; ++side) {
        for (const TransformRef& passenger : Side(side).peoplePool) {
            if (passenger) {
                passenger->SetPosition(WorldPositionOf(Side(side).passengerPos));
            }
        }
    }
}

Platform::Routine StationManager::MovePassengersToStop() {
    for (std::size_t i = 0; i < Side(0).peoplePool.size(); ++i) {
        if (PassengerPair pair{}; PairAt(i, pair)) {
            for (std::size_t side = 0; side < kSides; ++side) {
                const glm::vec3 wait = WorldPositionOf(Side(side).waitingPos, i, pair[side]->Position());
                Tweens::Kill(*pair[side]);
                pair[side]->SetPosition(WorldPositionOf(Side(side).passengerPos));
                Tweens::Move(*pair[side], wait, kWalkToWaitSeconds).SetEase(Ease::OutSine);
            }
        }
        co_await WaitSeconds{kWalkToWaitGap};
    }
}

Platform::Routine StationManager::BoardPassengers() {
    for (std::size_t i = 0; i < Side(0).peoplePool.size(); ++i) {
        if (PassengerPair pair{}; PairAt(i, pair)) {
            const Ref<StationManager> self(this);
            for (std::size_t side = 0; side < kSides; ++side) {
                Transform* passenger = pair[side];
                const glm::vec3 door = NearestDoor(Side(side).boardingPosLevels, _trainLevel, *passenger);
                Tweens::Kill(*passenger);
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

// The passenger is hidden, not destroyed or taken out of its pool, since LeavePassengers shows the
// same object again at the next arrival.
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
    for (std::size_t i = 0; i < Side(0).peoplePool.size(); ++i) {
        if (PassengerPair pair{}; PairAt(i, pair)) {
            // Both puffs, then both figures, in the order the pools hand them out.
            for (Transform* passenger : pair) {
                DeployParticle(*passenger);
            }
            for (Transform* passenger : pair) {
                passenger->GetSceneObject().SetActive(true);
            }
            for (std::size_t side = 0; side < kSides; ++side) {
                const glm::vec3 wait = WorldPositionOf(Side(side).waitingPos, i, pair[side]->Position());
                Tweens::Kill(*pair[side]);
                Tweens::Move(*pair[side], wait, kGetOffSeconds).SetEase(Ease::OutSine);
            }
        }
        co_await WaitSeconds{kGetOffGap};
    }
    if (Signals::IdleSignals* idle = Signals::IdleSignals::Instance(Engine())) {
        idle->OnPassengerIncome.Raise(_passengerCount / 2);
    }
    StartRoutine(MovePassengerFromStop());
}

Platform::Routine StationManager::MovePassengerFromStop() {
    for (std::size_t i = 0; i < Side(0).peoplePool.size(); ++i) {
        if (PassengerPair pair{}; PairAt(i, pair)) {
            for (std::size_t side = 0; side < kSides; ++side) {
                Tweens::Kill(*pair[side]);
                Tweens::Move(*pair[side], WorldPositionOf(Side(side).leavingPos), kWalkAwaySeconds)
                    .SetEase(Ease::InSine);
            }
        }
        co_await WaitSeconds{kWalkAwayGap};
    }
    StartRoutine(MovePassengersToStop());
}

}  // namespace Tollmere::Scripts::Managers
