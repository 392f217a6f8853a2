#pragma once

#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/Button.h"

namespace Tollmere::Scripts::Objects {

// Sits on a direct child of a level button of the level list; the level button's position in
// the list is the level index it selects when pressed.
class ButtonData : public Platform::Behaviour {
public:
    void OnCreate() override;
    void OnActivate() override;

    void GetLevelData();
    void SetLevelData();

    int LevelData() const { return _levelData; }

private:
    int _levelData = 0;
    Platform::Ref<Platform::Button> _button;
};

}  // namespace Tollmere::Scripts::Objects
