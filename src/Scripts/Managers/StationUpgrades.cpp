// What the station itself does when a customer, wagon or trip step is bought, and the wagon
// show: the game's time stops, both trains lift, their bodies swap for the next longer one, and
// they settle again. Every tween of the show runs on unscaled time, since the scaled clock
// stands still for the whole of it.

#include <algorithm>
#include <array>
#include <string>

#include "Platform/Core/FrameClock.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Services/Log.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Managers/PoolManager.h"
#include "Scripts/Managers/StationManager.h"

namespace Tollmere::Scripts::Managers {

using Platform::Ease;
using Platform::Ref;
using Platform::Transform;
namespace Tweens = Platform::Tweens;

namespace {

// Delays count from the start of the show: settle 0 to 0.1 s, lift 0.1 to 0.4, old bodies shrink
// 0.3 to 0.8, new ones grow 0.6 to 1.1, lowering 1.0 to 1.3. The end matches kShowSeconds, so a
// change here needs one there.
constexpr float kSettleSeconds = 0.1f;
constexpr float kLiftHeight = 3.0f;
constexpr float kLiftDelay = 0.1f;
constexpr float kLiftSeconds = 0.3f;
constexpr float kShrinkDelay = 0.3f;
constexpr float kSwapSeconds = 0.5f;
constexpr float kGrowDelay = 0.6f;
constexpr float kLowerDelay = 1.0f;
constexpr float kLowerSeconds = 0.3f;
const glm::vec3 kEffectBelowBody{0.0f, 1.0f, 0.0f};

}  // namespace

void StationManager::UpgradeCustomerCount() {
    const int places = static_cast<int>(Side(0).waitingPos.size());
    if (_passengerCount < _passengerCapacity && _passengerCount < places - 1) {
        _hasPassengerUpgrade = true;
        _addedPassengers += 1;
        AddNewCustomers();
    }
}

void StationManager::AddNewCustomers() {
    if (!_hasPassengerUpgrade) {
        return;
    }
    for (std::size_t side = 0; side < kSides; ++side) {
        for (int i = 0; i < _addedPassengers; ++i) {
            _passengerCount += 1;
            AddPassenger(Side(side).peoplePool, Side(side).passengerPos);
        }
    }
    _hasPassengerUpgrade = false;
    _addedPassengers = 0;
    CalculateIncomePerMin();
    SaveValues();
}

void StationManager::UpgradeTripPeriod() {
    _tripPeriod = std::clamp(_tripPeriod - kTripStep, kShortestTrip, kLongestTrip);
    CalculateIncomePerMin();
    SaveValues();
}

void StationManager::UpgradeWagonCount() {
    // The content's wagon prices end before the trains run out of bodies; a step past the last
    // body (only the automation console can ask for one) would have nothing to show.
    if (_isReady && !HasLevel(_trainLevel + 1)) {
        Log().Write("The station has no train body for level " + std::to_string(_trainLevel + 1) +
                    "; the wagon step changes nothing.");
        return;
    }
    _hasWagonUpgrade = true;
    _trainLevel += 1;
    _passengerCapacity += kCapacityStep;
    CalculateIncomePerMin();
    SaveValues();
}

void StationManager::CheckUpgrades() {
    // While the trains move nothing is dropped: the flags stay set for a later call.
    if (_isMoving) {
        return;
    }
    ShowWagonUpgrade();
    AddNewCustomers();
}

void StationManager::ShowWagonUpgrade() {
    // A step bought while a show runs is shown by another show right after it: two at once
    // would each lift the trains from where the other left them and swap different bodies.
    if (!_hasWagonUpgrade || !_isReady || _isShowing) {
        return;
    }
    std::array<Transform*, kSides> trains{};
    std::array<Transform*, kSides> newBodies{};
    std::array<Transform*, kSides> oldBodies{};
    for (std::size_t side = 0; side < kSides; ++side) {
        newBodies[side] = Body(_trains[side], _trainLevel);
        // The body shown now goes, which is more than one level below when two steps were
        // bought while the trains travelled.
        oldBodies[side] = Body(_trains[side], _shownLevel);
        if (!newBodies[side] || !oldBodies[side]) {
            return;
        }
    }
    if (!BothTrains(trains)) {
        return;
    }
    Engine().Clock().SetTimeScale(0.0f);
    _isShowing = true;
    _showingLevel = _trainLevel;

    std::array<glm::vec3, kSides> newScales{};
    std::array<glm::vec3, kSides> at{};
    for (std::size_t side = 0; side < kSides; ++side) {
        newScales[side] = newBodies[side]->LocalScale();
        at[side] = trains[side]->LocalPosition();
    }
    for (Transform* body : newBodies) {
        body->SetLocalScale(glm::vec3(0.0f));
    }
    for (Transform* body : newBodies) {
        body->GetSceneObject().SetActive(true);
    }

    // Each phase is started for both sides before the next, in the order the show was built:
    // tweens of one train run in the order they were made.
    const Ref<StationManager> self(this);
    Tweens::Sequence(Engine())
        .Append(Tweens::LocalMove(*trains[0], _basePoints[0], kSettleSeconds))
        .Join(Tweens::LocalMove(*trains[1], _basePoints[1], kSettleSeconds))
        .SetEase(Ease::OutBack)
        .SetUnscaled();
    for (Transform* train : trains) {
        Tweens::LocalMoveY(*train, kLiftHeight, kLiftSeconds)
            .SetRelative()
            .SetDelay(kLiftDelay)
            .SetEase(Ease::OutBack)
            .SetUnscaled();
    }
    for (std::size_t side = 0; side < kSides; ++side) {
        Platform::TweenHandle shrink = Tweens::Scale(*oldBodies[side], glm::vec3(0.0f), kSwapSeconds)
                                           .SetDelay(kShrinkDelay)
                                           .SetEase(Ease::InBack)
                                           .SetUnscaled();
        if (side == 0) {
            shrink.OnComplete(*this, [self] {
                if (StationManager* station = self.Get()) {
                    station->ApplyEffects();
                }
            });
        }
    }
    for (std::size_t side = 0; side < kSides; ++side) {
        Tweens::Scale(*newBodies[side], newScales[side], kSwapSeconds)
            .SetDelay(kGrowDelay)
            .SetEase(Ease::OutBack)
            .SetUnscaled();
    }
    for (std::size_t side = 0; side < kSides; ++side) {
        Platform::TweenHandle lower = Tweens::LocalMove(*trains[side], at[side], kLowerSeconds)
                                          .SetDelay(kLowerDelay)
                                          .SetEase(Ease::InBack)
                                          .SetUnscaled();
        if (side == kSides - 1) {
            lower.OnComplete(*this, [self] {
                if (StationManager* station = self.Get()) {
                    station->ResetTimeScale();
                }
            });
        }
    }
}

void StationManager::ApplyEffects() {
    PoolManager* pool = PoolManager::Instance(Engine());
    for (const TransformRef& train : _trains) {
        // Every body but the new one: one body a train is shown, whatever came before.
        const std::size_t bodies = train ? train->ChildCount() : 0;
        for (std::size_t level = 0; level < bodies; ++level) {
            if (static_cast<int>(level) != _showingLevel) {
                train->GetChild(level)->GetSceneObject().SetActive(false);
            }
        }
        Transform* current = Body(train, _showingLevel);
        if (pool && current) {
            pool->GetUpgradeParticle(current->Position() - kEffectBelowBody);
        }
    }
    _shownLevel = _showingLevel;
}

void StationManager::ResetTimeScale() {
    _isShowing = false;
    // A step bought during this show gets its own now, the time still stopped.
    if (_trainLevel != _shownLevel) {
        ShowWagonUpgrade();
        if (_isShowing) {
            return;
        }
    }
    Engine().Clock().SetTimeScale(1.0f);
    _hasWagonUpgrade = false;
}

}  // namespace Tollmere::Scripts::Managers
