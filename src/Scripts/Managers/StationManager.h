#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <type_traits>
#include <vector>

#include "Platform/Core/Singleton.h"
#include "Platform/Core/Transform.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Managers {

// The idle station of the main screen. Two trains stand at a platform, leave along their parent's
// local X into the tunnels, stay away for the trip period, come back from the far end the other
// train left by, and stand again; the station's passengers board at one arrival and get off and
// pay at the next. Customer, wagon and trip steps change the station as they are bought; a
// wagon step stops the game's time for its show. The class is split by concern over three
// files: the cycle and figures here, the passenger walks, and the upgrades. The scene sets each
// train's places in a field of its own (first..., second...); the station reads them through
// Side(), so every step is written once and run for both sides.
class StationManager : public Platform::Behaviour, public Platform::Singleton<StationManager> {
public:
    using TransformRef = Platform::Ref<Platform::Transform>;

    std::vector<TransformRef> firstTrainPeoplePool;
    std::vector<TransformRef> secondTrainPeoplePool;
    // Child 0 is the first train, child 1 the second. Each train's children are its bodies, one
    // per train level, all hidden until the station shows the current one.
    TransformRef trainRoot;
    float trainArrivalTime = 2.0f;
    float firstTrainDestinationLocalPosX = 0.0f;
    float secondTrainDestinationLocalPosX = 0.0f;
    TransformRef firstTrainPassengerPos;
    TransformRef firstTrainLeavingPos;
    TransformRef secondTrainLeavingPos;
    TransformRef secondTrainPassengerPos;
    std::vector<TransformRef> firstTrainWaitingPos;
    std::vector<TransformRef> secondTrainWaitingPos;
    // One group per train level; a group's children are the doors of that level's body.
    std::vector<TransformRef> firstTrainBoardingPosLevels;
    std::vector<TransformRef> secondTrainBoardingPosLevels;

    static constexpr int kCapacityStep = 15;
    static constexpr float kTripStep = 0.2f;
    static constexpr float kShortestTrip = 0.2f;
    static constexpr float kLongestTrip = 10.0f;
    static constexpr float kPassengerScale = 0.4f;
    static constexpr float kShowSeconds = 1.3f;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;

    // True only while a customer step would change the station: one more pair of passengers
    // needs room under the capacity and a free waiting place. The customer button is
    // interactable only then, so the player never pays for a step that adds nobody.
    bool AbleToTakePassenger() const {
        return _passengerCount < _passengerCapacity &&
               _passengerCount < static_cast<int>(firstTrainWaitingPos.size()) - 1;
    }
    // The time one station cycle counts for in the income figures; it leaves out the standing.
    float GetTripPeriod() const { return (_tripPeriod + trainArrivalTime) * 2.0f; }
    int GetPassengerCount() const { return _passengerCount; }
    int CalculateIncomePerMin();

    // Standing time at the platform for a pool of `passengersPerTrain`.
    static float StandingTime(std::size_t passengersPerTrain);

    // Read access for the driver, the drawing and tests.
    int GetTrainLevel() const { return _trainLevel; }
    int GetPassengerCapacity() const { return _passengerCapacity; }
    float GetTripPeriodSetting() const { return _tripPeriod; }
    float GetIncomePerMin() const { return _incomePerMin; }
    bool IsMoving() const { return _isMoving; }
    bool IsBoarding() const { return _isBoarding; }
    bool HasWagonUpgrade() const { return _hasWagonUpgrade; }
    bool IsReady() const { return _isReady; }
    Platform::Transform* FirstTrain() const { return _trains[0].Get(); }
    Platform::Transform* SecondTrain() const { return _trains[1].Get(); }

    // Sets the station's keys; the store's next flush writes them. Run on every save and after
    // every step bought, since the money paid for a step is kept by the very next save (Play
    // makes one) and the step must be kept with it.
    void SaveValues();

    // Upgrades, heard from the hub.
    void UpgradeCustomerCount();
    void UpgradeTripPeriod();
    void UpgradeWagonCount();
    void CheckUpgrades();

    // Passenger walks; each returns a routine for the caller to start.
    void InitPassengers();
    Platform::Routine MovePassengersToStop();
    Platform::Routine MovePassengerFromStop();
    Platform::Routine BoardPassengers();
    Platform::Routine LeavePassengers();

private:
    static constexpr std::size_t kSides = 2;

    // The scene-set fields of one side (0: the first train, 1: the second), by reference.
    template <bool kConst>
    struct SideFields {
        template <class T>
        using Field = std::conditional_t<kConst, const T&, T&>;
        Field<std::vector<TransformRef>> peoplePool;
        Field<float> destinationLocalPosX;
        Field<TransformRef> passengerPos;
        Field<TransformRef> leavingPos;
        Field<std::vector<TransformRef>> waitingPos;
        Field<std::vector<TransformRef>> boardingPosLevels;
    };
    SideFields<false> Side(std::size_t side);
    SideFields<true> Side(std::size_t side) const;

    void Init();
    bool CheckScene();
    void GetValues();
    // A hand-edited store must not ask for a body, a door group or a waiting place that the
    // scene does not have: each value is brought back within what the station can show.
    void FitValuesToScene();
    void Subscribe();
    void UnSubscribe();
    Platform::Routine BeginCycle();
    void SetWagons();
    // Both trains, or false when either is gone.
    bool BothTrains(std::array<Platform::Transform*, kSides>& trains) const;
    void StartDeparture();
    void OnArrival();
    void OnMove();
    void StartArrival();

    void AddNewCustomers();
    void ShowWagonUpgrade();
    void ApplyEffects();
    void ResetTimeScale();
    Platform::Transform& AddPassenger(std::vector<TransformRef>& pool, const TransformRef& appearingPoint);
    // The body of train level `level`, or null when the train has none.
    static Platform::Transform* Body(const TransformRef& train, int level);
    bool HasLevel(int level) const;

    bool PairAt(std::size_t i, std::array<Platform::Transform*, kSides>& pair);
    void ResetPassenger(Platform::SceneObject& passenger);
    void DeployParticle(Platform::Transform& passenger);

    // Each side's train and the place it stands at the platform.
    std::array<TransformRef, kSides> _trains;
    std::array<glm::vec3, kSides> _basePoints{glm::vec3(0.0f), glm::vec3(0.0f)};
    int _trainLevel = 0;
    int _passengerCount = 0;
    bool _isBoarding = false;
    bool _isMoving = false;
    float _tripPeriod = 4.0f;
    int _passengerCapacity = 22;
    bool _hasWagonUpgrade = false;
    bool _hasPassengerUpgrade = false;
    int _addedPassengers = 0;
    float _incomePerMin = 0.0f;
    // False when the scene lacks what the station needs; it then stands still and logs why.
    bool _isReady = false;
    // The show has stopped the game's time and its tweens have not yet started it again.
    bool _isShowing = false;
    // The train level whose body is shown, and the one the running show brings in; they lag
    // `_trainLevel` while steps wait for their show.
    int _shownLevel = 0;
    int _showingLevel = 0;
};

}  // namespace Tollmere::Scripts::Managers
