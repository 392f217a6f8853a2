/*
 * Restarts a panel's scale-in from zero each time it is opened.
 */
#include "Platform/Services/MenuKit/Popup.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Tween/Tweens.h"

namespace Tollmere::Platform::MenuKit {

void Popup::Open() {
    Transform& transform = GetTransform();
    Tweens::Kill(transform);
    // Set before activation, so the panel never becomes active at its old size.
    transform.SetLocalScale(glm::vec3(0.0f));
    GetSceneObject().SetActive(true);
    Tweens::Scale(transform, openScale, openSeconds).SetEase(Ease::OutBack);
}

}  // namespace Tollmere::Platform::MenuKit
