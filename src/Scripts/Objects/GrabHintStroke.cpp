/*
 * Runs an endless tween from the finger's stored starting point along the stroke, started on
 * activation and killed on deactivation.
 */
#include "Scripts/Objects/GrabHintStroke.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Tween/Tweens.h"

namespace Tollmere::Scripts::Objects {

void GrabHintStroke::OnCreate() {
    _pressPoint = GetTransform().LocalPosition();
}

void GrabHintStroke::OnActivate() {
    Platform::Transform& finger = GetTransform();
    Platform::Tweens::Kill(finger);
    // The last loop may have been cut off halfway, so the finger goes back first.
    finger.SetLocalPosition(_pressPoint);
    Platform::Tweens::LocalMove(finger, _pressPoint + stroke, strokeSeconds)
        .SetEase(Platform::Ease::InOutSine)
        .SetLoops(-1, Platform::LoopType::Restart);
}

void GrabHintStroke::OnDeactivate() {
    Platform::Tweens::Kill(GetTransform());
}

}  // namespace Tollmere::Scripts::Objects
