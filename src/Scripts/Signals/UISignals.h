/*
 * Declares the signals that tell the interface what to show, on a singleton component. The values
 * travel as signal arguments, so a sender needs this hub but no interface object.
 */
#pragma once

#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Signal.h"
#include "Platform/Core/Singleton.h"

namespace Tollmere::Scripts::Signals {

class SignalTable;

// What the interface should show.
class UISignals : public Platform::Behaviour, public Platform::Singleton<UISignals> {
public:
    Platform::Signal<int> OnShowStars{"UISignals.OnShowStars"};
    Platform::Signal<int> OnShowInGameLives{"UISignals.OnShowInGameLives"};
    Platform::Signal<int> OnShowIncome{"UISignals.OnShowIncome"};
    Platform::Signal<int> OnShowLevels{"UISignals.OnShowLevels"};
    // The time is sent as text, so the sender chooses its format; the table treats the argument as
    // Text and gives it no meaningful range.
    Platform::Signal<std::string> OnShowTimer{"UISignals.OnShowTimer"};
    Platform::Signal<bool> OnTimerIsOn{"UISignals.OnTimerIsOn"};
    Platform::Signal<int> OnShowLiveIcons{"UISignals.OnShowLiveIcons"};
    Platform::Signal<> OnPlayConfetti{"UISignals.OnPlayConfetti"};
    Platform::Signal<> OnUpdateInterface{"UISignals.OnUpdateInterface"};

    void OnCreate() override;
    void AddTo(SignalTable& table);
};

}  // namespace Tollmere::Scripts::Signals
