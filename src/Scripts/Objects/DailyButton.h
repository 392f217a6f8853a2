#pragma once

#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/Routines/Routine.h"
#include "Platform/UI/Text.h"
#include "Scripts/Objects/DailyLevelSource.h"

namespace Tollmere::Scripts::Objects {

// The main screen's DAILY button: shows the streak of days won in a row and, pressed, has
// today's level made and proven behind a panel that says so, then opens it in the level scene.
class DailyButton : public Platform::Behaviour {
public:
    DailyLevelSource* source = nullptr;        // null: the button does nothing (a demo scene)
    Platform::Ref<Platform::Text> streakText;  // "STREAK 3"
    Platform::Ref<Platform::SceneObject> makingPanel;
    Platform::Ref<Platform::Text> makingText;  // "MAKING TODAY'S LEVEL", or why it could not be

    void OnFirstFrame() override;
    void Press();
    bool IsMaking() const { return _making; }

    // The player's calendar day now, from the game's wall clock.
    int Today() const;

private:
    Platform::Routine MakeAndOpen(int day);

    bool _making = false;
};

}  // namespace Tollmere::Scripts::Objects
