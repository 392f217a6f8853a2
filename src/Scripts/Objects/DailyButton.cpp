#include "Scripts/Objects/DailyButton.h"

#include <string>

#include "Platform/Engine/Engine.h"
#include "Platform/Services/CalendarDay.h"
#include "Platform/Services/Clock.h"
#include "Platform/Services/Log.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/HapticManager.h"
#include "Scripts/Signals/CoreGameSignals.h"

namespace Tollmere::Scripts::Objects {

namespace {

constexpr int kLevelScene = 2;
// How long the panel says why there is no daily level before it lets the main screen show again.
constexpr float kRefusalSeconds = 2.0f;

}  // namespace

int DailyButton::Today() const {
    // A clock with no date (only a broken one) plays the first day of the calendar.
    return Platform::LocalCalendarDay(Engine().WallClock().Now()).value_or(0);
}

void DailyButton::OnFirstFrame() {
    if (Platform::Text* text = streakText.Get()) {
        text->text = "STREAK " + std::to_string(Managers::GameManager::SavedDailyStreak(Store(), Today()));
    }
}

void DailyButton::Press() {
    if (_making || !source) {
        return;
    }
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance(Engine())) {
        haptics->PlaySelectionHaptic();
    }
    _making = true;
    if (Platform::Text* text = makingText.Get()) {
        text->text = "MAKING TODAY'S LEVEL";
    }
    if (Platform::SceneObject* panel = makingPanel.Get()) {
        panel->SetActive(true);
    }
    StartRoutine(MakeAndOpen(Today()));
}

Platform::Routine DailyButton::MakeAndOpen(int day) {
    // One frame first, so the panel is on the screen while the level is made and proven.
    co_await Platform::NextFrame{};
    std::string error;
    if (source->MakeLevel(day, error)) {
        if (Signals::CoreGameSignals* core = Signals::CoreGameSignals::Instance(Engine())) {
            // As Play does: the time away and the station are saved before the level opens.
            core->OnGameStart.Raise();
            core->OnLevelLoad.Raise(kLevelScene);
        }
        co_return;
    }
    Engine().GetLog().Warn("No daily level today: " + error + ".");
    if (Platform::Text* text = makingText.Get()) {
        text->text = "NO DAILY LEVEL TODAY";
    }
    co_await Platform::WaitSeconds{kRefusalSeconds};
    if (Platform::SceneObject* panel = makingPanel.Get()) {
        panel->SetActive(false);
    }
    _making = false;
}

}  // namespace Tollmere::Scripts::Objects
