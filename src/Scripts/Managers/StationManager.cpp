/*
 * Runs a repeating two-train cycle by chaining tweens: StartDeparture handles the stop and sends
 * the trains off, its last tween calls StartArrival, and the last tween there calls StartDeparture
 * again. Creation checks the scene, reads the saved figures and fills the passenger pools; the
 * first frame then starts the cycle, but only if that setup succeeded. _isBoarding flips at each
 * stop to choose between boarding and getting off, while _isMoving holds the wagon show back until
 * the trains stand at the platform. Purchases and saves arrive through the signals subscribed to
 * on activation.
 */
#include "Scripts/Managers/StationManager.h"

#include <algorithm>
#include <string>

#include "Platform/Core/FrameClock.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Services/Log.h"
#include "Platform/Store/SettingsStore.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/SavedKeys.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/IdleSignals.h"

namespace Tollmere::Scripts::Managers {

using Platform::Ref;
using Platform::Transform;
using Platform::WaitSeconds;
namespace Tweens = Platform::Tweens;
using Signals::CoreGameSignals;
using Signals::IdleSignals;

namespace {

// Gives the first walk to the platform time to finish. Passenger i sets off about 0.3 * i seconds
// in and walks for 2 seconds, so the sixth of a pool (i = 5) arrives at about 3.5.
constexpr float kFirstDepartureWait = 3.5f;
// With these limits 2 passengers per train give 0.6, raised to 1.5 seconds; 10 give 3.0; 25 give
// 7.5, cut to 6.0. Boarding 10 takes about 0.9 + 1.0 = 1.9 seconds, which fits in their 3.0.
constexpr float kStandingPerPassenger = 0.3f;
constexpr float kShortestStanding = 1.5f;
constexpr float kLongestStanding = 6.0f;

bool AllPresent(const std::vector<StationManager::TransformRef>& transforms) {
    return std::all_of(transforms.begin(), transforms.end(), [](const auto& entry) { return bool(entry); });
}

// The one place that knows which field belongs to which side.
template <class Fields, class Station>
Fields SideFieldsOf(Station& station, std::size_t side) {
    if (side == 0) {
        // The values must follow the declaration order of SideFields. Several neighbours share a
        // type, so swapping the appearing and leaving points, for example, would still compile.
        // The members are references, so a change made through them reaches the station's own
        // fields.
        return {station.firstTrainPeoplePool,   station.firstTrainDestinationLocalPosX,
                station.firstTrainPassengerPos, station.firstTrainLeavingPos,
                station.firstTrainWaitingPos,   station.firstTrainBoardingPosLevels};
    }
    return {station.secondTrainPeoplePool,   station.secondTrainDestinationLocalPosX,
            station.secondTrainPassengerPos, station.secondTrainLeavingPos,
            station.secondTrainWaitingPos,   station.secondTrainBoardingPosLevels};
}

}  // namespace

StationManager::SideFields<false> StationManager::Side(std::size_t side) {
    return SideFieldsOf<SideFields<false>>(*this, side);
}

StationManager::SideFields<true> StationManager::Side(std::size_t side) const {
    return SideFieldsOf<SideFields<true>>(*this, side);
}

void StationManager::OnCreate() {
    if (!ClaimInstance(*this)) {
        return;
    }
    Init();
}

void StationManager::Init() {
    // The figures are read even without a scene to show them: the offline income and the
    // upgrade prices go by them.
    const bool sceneComplete = CheckScene();
    if (sceneComplete) {
        for (std::size_t side = 0; side < kSides; ++side) {
            // Taken before anything moves the trains: StartArrival and the wagon show both bring
            // them back to these points, so a later reading could fix a travelling position as the
            // platform.
            _trains[side] = trainRoot->GetChild(side);
            _basePoints[side] = _trains[side]->LocalPosition();
        }
    }
    GetValues();
    if (!sceneComplete) {
        return;
    }
    // Must come before the pools are filled, because the loop below creates as many figures per
    // side as the corrected count says.
    FitValuesToScene();
    for (std::size_t side = 0; side < kSides; ++side) {
        for (int i = 0; i < _passengerCount; ++i) {
            AddPassenger(Side(side).peoplePool, Side(side).passengerPos);
        }
    }
    InitPassengers();
    _isReady = true;
}

// The scene builder provides all of this; a scene that lacks part of it gets a station that
// stands still and a log line naming what is missing, never a crash.
bool StationManager::CheckScene() {
    bool pointsPresent = true;
    // Two empty lists have equal sizes and AllPresent is true for an empty list, so emptiness has
    // to be ruled out separately.
    bool placesMatch = !Side(0).waitingPos.empty();
    for (std::size_t side = 0; side < kSides; ++side) {
        const SideFields<false> fields = Side(side);
        pointsPresent = pointsPresent && fields.passengerPos && fields.leavingPos;
        placesMatch = placesMatch && fields.waitingPos.size() == Side(0).waitingPos.size() &&
                      AllPresent(fields.waitingPos);
    }
    std::string missing;
    // The order of these checks matters: HasLevel asks the root for both trains without looking at
    // its child count, so it may run only once this first check has passed. Only the first thing
    // missing is logged.
    if (!trainRoot || trainRoot->ChildCount() < kSides) {
        missing = "a train root with the two trains as its first children";
    } else if (!pointsPresent) {
        missing = "both appearing points and both leaving points";
    } else if (!placesMatch) {
        missing = "the same number of waiting places for both trains";
    } else if (!HasLevel(0)) {
        missing = "a body and a boarding group with at least one door for train level 0 on both trains";
    }
    if (!missing.empty()) {
        Log().Warn("The station needs " + missing + "; it stands still.");
        return false;
    }
    return true;
}

bool StationManager::HasLevel(int level) const {
    const auto hasDoors = [level](const std::vector<TransformRef>& groups) {
        if (level < 0 || static_cast<std::size_t>(level) >= groups.size()) {
            return false;
        }
        const Transform* group = groups[static_cast<std::size_t>(level)].Get();
        return group && group->ChildCount() > 0;
    };
    for (std::size_t side = 0; side < kSides; ++side) {
        // Goes through trainRoot rather than _trains, since CheckScene calls this before Init has
        // filled _trains.
        const TransformRef train = trainRoot ? TransformRef(trainRoot->GetChild(side)) : TransformRef();
        if (!Body(train, level) || !hasDoors(Side(side).boardingPosLevels)) {
            return false;
        }
    }
    return true;
}

Transform* StationManager::Body(const TransformRef& train, int level) {
    if (!train || level < 0 || static_cast<std::size_t>(level) >= train->ChildCount()) {
        return nullptr;
    }
    return train->GetChild(static_cast<std::size_t>(level));
}

void StationManager::GetValues() {
    const Platform::SettingsStore& store = Store();
    _tripPeriod = store.GetFloat(SavedKeys::kTripPeriod, 4.0f);
    _trainLevel = store.GetInt(SavedKeys::kTrainLevel, 0);
    _passengerCount = store.GetInt(SavedKeys::kPassengerCount, 2);
    _passengerCapacity = store.GetInt(SavedKeys::kPassengerCapacity, 22);
    // The trip limits are constants, so they can be applied even without a complete scene; a saved
    // 12.5 becomes 10. The level and passenger count depend on what the scene holds and are left
    // to FitValuesToScene.
    const float trip = std::clamp(_tripPeriod, kShortestTrip, kLongestTrip);
    if (trip != _tripPeriod) {
        Log().Warn("The saved trip period " + std::to_string(_tripPeriod) +
                   " is outside [0.2, 10]; the station uses " + std::to_string(trip) + ".");
        _tripPeriod = trip;
    }
}

void StationManager::FitValuesToScene() {
    // CheckScene has already proved level 0, so the search climbs from there and stops at the
    // first level either train lacks. With levels 0, 1 and 3 complete the top is 1, and a saved 3
    // is shown as 1.
    int topLevel = 0;
    while (HasLevel(topLevel + 1)) {
        ++topLevel;
    }
    const int level = std::clamp(_trainLevel, 0, topLevel);
    if (level != _trainLevel) {
        Log().Warn("The saved train level " + std::to_string(_trainLevel) +
                   " has no train body; the station shows level " + std::to_string(level) + ".");
        _trainLevel = level;
    }
    // Passenger i walks to waiting place i, so Init must not create more figures per side than
    // there are places. CheckScene made both lists equally long, so the first one speaks for both;
    // with 8 places a saved 10 becomes 8.
    const int places = static_cast<int>(firstTrainWaitingPos.size());
    const int count = std::clamp(_passengerCount, 0, places);
    if (count != _passengerCount) {
        Log().Warn("The saved passenger count " + std::to_string(_passengerCount) + " does not fit the " +
                   std::to_string(places) + " waiting places; the station uses " + std::to_string(count) +
                   ".");
        _passengerCount = count;
    }
}

void StationManager::SaveValues() {
    Platform::SettingsStore& store = Store();
    // These are the values in use, so one that was corrected on loading replaces the stored one
    // here.
    store.SetFloat(SavedKeys::kTripPeriod, _tripPeriod);
    store.SetInt(SavedKeys::kTrainLevel, _trainLevel);
    store.SetInt(SavedKeys::kPassengerCount, _passengerCount);
    store.SetInt(SavedKeys::kPassengerCapacity, _passengerCapacity);
}

void StationManager::OnActivate() {
    Subscribe();
}

void StationManager::OnDeactivate() {
    UnSubscribe();
    // The time scale belongs to the whole game: a show cut short by leaving the main screen
    // (Play pressed during it) must not leave the next scene frozen.
    if (_isShowing) {
        Engine().Clock().SetTimeScale(1.0f);
        _isShowing = false;
    }
}

void StationManager::Subscribe() {
    if (IdleSignals* idle = IdleSignals::Instance(Engine())) {
        SubscribeTo(idle->OnAddCustomer, &StationManager::UpgradeCustomerCount);
        SubscribeTo(idle->OnAddTrip, &StationManager::UpgradeTripPeriod);
        SubscribeTo(idle->OnAddWagon, &StationManager::UpgradeWagonCount);
        // Follows UpgradeWagonCount because it acts on the flag set there. If the trains are
        // travelling it does nothing, and the next OnArrival runs it again.
        SubscribeTo(idle->OnAddWagon, &StationManager::CheckUpgrades);
    }
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        SubscribeTo(core->OnSave, &StationManager::SaveValues);
    }
}

void StationManager::UnSubscribe() {
    ReleaseSubscriptions();
}

void StationManager::OnFirstFrame() {
    if (_isReady) {
        StartRoutine(BeginCycle());
    }
}

Platform::Routine StationManager::BeginCycle() {
    CalculateIncomePerMin();
    SetWagons();
    StartRoutine(MovePassengersToStop());
    co_await WaitSeconds{kFirstDepartureWait};
    StartDeparture();
}

void StationManager::SetWagons() {
    // ShowWagonUpgrade takes _shownLevel as the body to remove, so it has to match the body
    // switched on here.
    _shownLevel = _trainLevel;
    _showingLevel = _trainLevel;
    for (const TransformRef& train : _trains) {
        if (Transform* body = Body(train, _trainLevel)) {
            body->GetSceneObject().SetActive(true);
        }
    }
}

float StationManager::StandingTime(std::size_t passengersPerTrain) {
    return std::clamp(kStandingPerPassenger * static_cast<float>(passengersPerTrain), kShortestStanding,
                      kLongestStanding);
}

bool StationManager::BothTrains(std::array<Transform*, kSides>& trains) const {
    for (std::size_t side = 0; side < kSides; ++side) {
        trains[side] = _trains[side].Get();
    }
    return trains[0] && trains[1];
}

void StationManager::StartDeparture() {
    std::array<Transform*, kSides> trains{};
    // Returning here ends the cycle for good, since only the tweens below lead on to the next
    // step.
    if (!BothTrains(trains)) {
        return;
    }
    // The flag starts false, so the first stop boards passengers and the second lets them off.
    _isBoarding = !_isBoarding;
    // Read before the arrival's work, which may start a show that moves the trains.
    std::array<glm::vec3, kSides> at{};
    for (std::size_t side = 0; side < kSides; ++side) {
        at[side] = trains[side]->LocalPosition();
    }
    const float standing = StandingTime(Side(0).peoplePool.size());
    OnArrival();
    const Ref<StationManager> self(this);
    for (std::size_t side = 0; side < kSides; ++side) {
        // Unlike the show's tweens these stay on scaled time, so a wagon show started by OnArrival
        // also holds up the departure until the clock runs again.
        Platform::TweenHandle leave =
            Tweens::LocalMove(*trains[side], {Side(side).destinationLocalPosX, at[side].y, at[side].z},
                              trainArrivalTime)
                .SetEase(Platform::Ease::InSine)
                .SetDelay(standing);
        // The first train's start marks the station moving; the last one's end brings both back.
        if (side == 0) {
            leave.OnStart(*this, [self] {
                if (StationManager* station = self.Get()) {
                    station->OnMove();
                }
            });
        }
        // Both tweens share one delay and duration, so a single callback serves both trains; one
        // on each would start two arrivals.
        if (side == kSides - 1) {
            leave.OnComplete(*this, [self] {
                if (StationManager* station = self.Get()) {
                    station->StartArrival();
                }
            });
        }
    }
}

void StationManager::OnArrival() {
    // Cleared first, because CheckUpgrades returns at once while it is set. Upgrades are then
    // handled before the passenger routine starts.
    _isMoving = false;
    CheckUpgrades();
    StartRoutine(_isBoarding ? BoardPassengers() : LeavePassengers());
}

void StationManager::OnMove() {
    // From here until the next OnArrival a wagon step is recorded and saved, but its show waits.
    _isMoving = true;
}

void StationManager::StartArrival() {
    std::array<Transform*, kSides> trains{};
    if (!BothTrains(trains)) {
        return;
    }
    const Ref<StationManager> self(this);
    for (std::size_t side = 0; side < kSides; ++side) {
        // Each train comes back out of the tunnel the other one went into.
        const glm::vec3 at = trains[side]->LocalPosition();
        // With destinations of -20 and 20, the first train leaves to -20, is placed at 20 and
        // returns from there. It waits at that end for the trip period before the tween moves it
        // to its platform point.
        trains[side]->SetLocalPosition({Side(kSides - 1 - side).destinationLocalPosX, at.y, at.z});
        Platform::TweenHandle back = Tweens::LocalMove(*trains[side], _basePoints[side], trainArrivalTime)
                                         .SetEase(Platform::Ease::OutSine)
                                         .SetDelay(_tripPeriod);
        if (side == kSides - 1) {
            back.OnComplete(*this, [self] {
                if (StationManager* station = self.Get()) {
                    station->StartDeparture();
                }
            });
        }
    }
}

int StationManager::CalculateIncomePerMin() {
    // A cycle of no length (only a scene with no arrival time and the shortest trip comes near)
    // would divide by zero; it counts as no income rather than endless income.
    const float cycle = GetTripPeriod();
    const float tripsPerMinute = cycle > 0.0f ? 60.0f / cycle : 0.0f;
    // Whole trips only: a period of 4 and an arrival time of 2 make a cycle of 12 and 5 trips,
    // while a period of 3.8 gives 5.17, still 5. The cap keeps the cast within range.
    const long long trips = static_cast<long long>(std::min(tripsPerMinute, 1.0e6f));
    // Half the count, rounded down, is also what LeavePassengers reports as income per stop. Six
    // passengers at 5 trips make 15 a minute; the product is formed in 64 bits so that a huge
    // saved count cannot overflow before the clamp.
    const long long perMinute = static_cast<long long>(_passengerCount / 2) * trips;
    const int result = static_cast<int>(std::clamp<long long>(perMinute, 0, INT32_MAX));
    _incomePerMin = static_cast<float>(result);
    Log().Write("income Per Min " + std::to_string(result));
    return result;
}

}  // namespace Tollmere::Scripts::Managers
