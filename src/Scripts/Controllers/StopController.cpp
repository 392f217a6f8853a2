/*
 * Collects the passengers under passengerRoot once at creation, raises one OnPassengerInitialized
 * for each after a short wait, and hands them out one by one from the end of that same list.
 */
#include "Scripts/Controllers/StopController.h"

#include "Platform/Engine/Engine.h"
#include "Scripts/Signals/LevelSignals.h"

namespace Tollmere::Scripts::Controllers {

using Platform::Transform;

namespace {
constexpr double kReportDelay = 0.5;
}

void StopController::OnCreate() {
    if (const Transform* root = passengerRoot.Get()) {
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            _passengers.emplace_back(root->GetChild(i));
        }
    }
}

void StopController::OnFirstFrame() {
    StartRoutine(ReportPassengers());
}

Platform::Routine StopController::ReportPassengers() {
    co_await Platform::WaitSeconds{kReportDelay};
    Signals::LevelSignals* level = Signals::LevelSignals::Instance(Engine());
    // The list is read after the wait, so a passenger handed out before then is not counted.
    for (std::size_t i = 0; level && i < _passengers.size(); ++i) {
        level->OnPassengerInitialized.Raise();
    }
}

Transform* StopController::GivePassenger() {
    // A passenger destroyed meanwhile is no longer waiting.
    while (!_passengers.empty() && !_passengers.back()) {
        _passengers.pop_back();
    }
    if (_passengers.empty()) {
        return nullptr;
    }
    // Set only with a passenger in hand: a call that finds nobody leaves the flag as it was.
    isEmpty = true;
    Transform* passenger = _passengers.back().Get();
    _passengers.pop_back();
    return passenger;
}

}  // namespace Tollmere::Scripts::Controllers
