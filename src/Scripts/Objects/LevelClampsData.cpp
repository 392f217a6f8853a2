/*
 * On activation, passes a camera found under this object to the shake manager; if either is
 * absent, the manager keeps the camera it had.
 */
#include "Scripts/Objects/LevelClampsData.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Render/Camera.h"
#include "Scripts/Managers/ShakeManager.h"

namespace Tollmere::Scripts::Objects {

void LevelClampsData::OnActivate() {
    if (Managers::ShakeManager* shake = Managers::ShakeManager::Instance(Engine())) {
        if (Platform::Camera* cam = GetSceneObject().GetComponentInChildren<Platform::Camera>()) {
            shake->SetCamera(cam);
        }
    }
}

}  // namespace Tollmere::Scripts::Objects
