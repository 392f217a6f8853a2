#include "Content/LevelBuilder.h"

#include "Content/GameContent.h"
#include "Platform/Core/Scene.h"
#include "Platform/Render/Camera.h"
#include "Scripts/Objects/LevelClampsData.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;

SceneObject& BuildLevelLayout(Scene& scene, const GameContent&, const LevelLayout& layout) {
    SceneObject& root = scene.CreateObject(layout.name);
    root.SetActive(false);
    root.AddComponent<Scripts::Objects::LevelClampsData>();

    SceneObject& cameraObject = scene.CreateObject("Camera", &root);
    cameraObject.GetTransform().SetLocalPosition({0.0f, 14.0f, -7.0f});
    cameraObject.GetTransform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(62.0f, 0.0f, 0.0f))));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.isMain = true;
    return root;
}

}  // namespace Tollmere::Content
