#pragma once

#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Managers {

// Switches between the three scenes on request, showing the loading panel meanwhile. One per
// scene; it listens only while its scene is loaded.
class SceneLoader : public Platform::Behaviour {
public:
    Platform::Ref<Platform::SceneObject> loadingPanel;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;

    void LoadScene(int sceneID);
    void OnOutOfLives();
    Platform::Routine LoadSceneAsync(int sceneID, float delay);

private:
    void Subscribe();
    void UnSubscribe();
    void ShowLoadingPanel();
};

}  // namespace Tollmere::Scripts::Managers
