/*
 * Declares a scene behaviour that holds the interface's signals as public members, so code that
 * reaches the one instance can use them directly. The cpp file claims the instance on creation and
 * lists the signals in a table.
 */
#pragma once

#include <string>

#include "Platform/Core/Signal.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Signals {

class SignalTable;

// What the interface should show.
class UISignals : public Platform::Behaviour, public Platform::Singleton<UISignals> {
public:
    // The text repeats class and member name by hand; a renamed member needs its text changed too.
    Platform::Signal<int> OnShowStars{*this, "UISignals.OnShowStars"};
    Platform::Signal<int> OnShowInGameLives{*this, "UISignals.OnShowInGameLives"};
    Platform::Signal<int> OnShowIncome{*this, "UISignals.OnShowIncome"};
    Platform::Signal<int> OnShowLevels{*this, "UISignals.OnShowLevels"};
    Platform::Signal<std::string> OnShowTimer{*this, "UISignals.OnShowTimer"};
    Platform::Signal<bool> OnTimerIsOn{*this, "UISignals.OnTimerIsOn"};
    Platform::Signal<int> OnShowLiveIcons{*this, "UISignals.OnShowLiveIcons"};
    // Carries no value: being raised is the whole message.
    Platform::Signal<> OnPlayConfetti{*this, "UISignals.OnPlayConfetti"};
    Platform::Signal<> OnUpdateInterface{*this, "UISignals.OnUpdateInterface"};

    void OnCreate() override;
    void AddTo(SignalTable& table);
};

}  // namespace Tollmere::Scripts::Signals
