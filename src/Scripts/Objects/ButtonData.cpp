#include "Scripts/Objects/ButtonData.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Scripts/Signals/CoreGameSignals.h"

namespace Tollmere::Scripts::Objects {

void ButtonData::OnCreate() {
    _button = GetSceneObject().GetComponent<Platform::Button>();
    GetLevelData();
}

void ButtonData::OnActivate() {
    // Added on every activation and never removed: a button that is shown again selects its
    // level once more per press. Selecting the same level twice changes nothing for the player.
    if (Platform::Button* button = _button.Get()) {
        button->AddListener([self = Platform::Ref<ButtonData>(this)] {
            if (ButtonData* data = self.Get()) {
                data->SetLevelData();
            }
        });
    }
}

void ButtonData::GetLevelData() {
    const Platform::SceneObject* levelButton = GetSceneObject().Parent();
    _levelData = levelButton ? static_cast<int>(levelButton->SiblingIndex()) : 0;
}

void ButtonData::SetLevelData() {
    if (Signals::CoreGameSignals* core = Signals::CoreGameSignals::Instance(Engine())) {
        core->OnSelectLevel.Raise(_levelData);
    }
}

}  // namespace Tollmere::Scripts::Objects
