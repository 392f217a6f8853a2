// What the station itself does when a customer, wagon or trip step is bought, and the wagon
// show: the game's time stops, both trains lift, their bodies swap for the next longer one, and
// they settle again. Every tween of the show runs on unscaled time, since the scaled clock
// stands still for the whole of it.

#include <algorithm>
#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Core/FrameClock.h"
#include "Platform/Core/SceneObject.h"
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
    const int places = static_cast<int>(firstTrainWaitingPos.size());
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
    for (int i = 0; i < 2 * _addedPassengers; ++i) {
        _passengerCount += 1;
        if (i < _addedPassengers) {
            AddPassenger(firstTrainPeoplePool, firstTrainPassengerPos);
        } else {
            AddPassenger(secondTrainPeoplePool, secondTrainPassengerPos);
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
    Transform* first = _firstTrain.Get();
    Transform* second = _secondTrain.Get();
    Transform* firstNew = Body(_firstTrain, _trainLevel);
    Transform* secondNew = Body(_secondTrain, _trainLevel);
    // The body shown now goes, which is more than one level below when two steps were bought
    // while the trains travelled.
    Transform* firstOld = Body(_firstTrain, _shownLevel);
    Transform* secondOld = Body(_secondTrain, _shownLevel);
    if (!first || !second || !firstNew || !secondNew || !firstOld || !secondOld) {
        return;
    }
    Engine().Clock().SetTimeScale(0.0f);
    _isShowing = true;
    _showingLevel = _trainLevel;

    const glm::vec3 firstNewScale = firstNew->LocalScale();
    const glm::vec3 secondNewScale = secondNew->LocalScale();
    const glm::vec3 firstAt = first->LocalPosition();
    const glm::vec3 secondAt = second->LocalPosition();
    firstNew->SetLocalScale(glm::vec3(0.0f));
    secondNew->SetLocalScale(glm::vec3(0.0f));
    firstNew->GetSceneObject().SetActive(true);
    secondNew->GetSceneObject().SetActive(true);

    const Ref<StationManager> self(this);
    Tweens::Sequence(Engine())
        .Append(Tweens::LocalMove(*first, _firstTrainBasePoint, kSettleSeconds))
        .Join(Tweens::LocalMove(*second, _secondTrainBasePoint, kSettleSeconds))
        .SetEase(Ease::OutBack)
        .SetUnscaled();
    for (Transform* train : {first, second}) {
        Tweens::LocalMoveY(*train, kLiftHeight, kLiftSeconds)
            .SetRelative()
            .SetDelay(kLiftDelay)
            .SetEase(Ease::OutBack)
            .SetUnscaled();
    }
    Tweens::Scale(*firstOld, glm::vec3(0.0f), kSwapSeconds)
        .SetDelay(kShrinkDelay)
        .SetEase(Ease::InBack)
        .SetUnscaled()
        .OnComplete(*this, [self] {
            if (StationManager* station = self.Get()) {
                station->ApplyEffects();
            }
        });
    Tweens::Scale(*secondOld, glm::vec3(0.0f), kSwapSeconds)
        .SetDelay(kShrinkDelay)
        .SetEase(Ease::InBack)
        .SetUnscaled();
    Tweens::Scale(*firstNew, firstNewScale, kSwapSeconds)
        .SetDelay(kGrowDelay)
        .SetEase(Ease::OutBack)
        .SetUnscaled();
    Tweens::Scale(*secondNew, secondNewScale, kSwapSeconds)
        .SetDelay(kGrowDelay)
        .SetEase(Ease::OutBack)
        .SetUnscaled();
    Tweens::LocalMove(*first, firstAt, kLowerSeconds)
        .SetDelay(kLowerDelay)
        .SetEase(Ease::InBack)
        .SetUnscaled();
    Tweens::LocalMove(*second, secondAt, kLowerSeconds)
        .SetDelay(kLowerDelay)
        .SetEase(Ease::InBack)
        .SetUnscaled()
        .OnComplete(*this, [self] {
            if (StationManager* station = self.Get()) {
                station->ResetTimeScale();
            }
        });
}

void StationManager::ApplyEffects() {
    PoolManager* pool = PoolManager::Instance(Engine());
    for (const TransformRef& train : {_firstTrain, _secondTrain}) {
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
