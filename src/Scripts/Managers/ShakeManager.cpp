/*
 * Turns a soft or strong request into one short rotation tween on the main camera of the manager's
 * own scene, keeping its handle so that shakes cannot overlap.
 */
#include "Scripts/Managers/ShakeManager.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Tween/Tweens.h"

namespace Tollmere::Scripts::Managers {

namespace {
struct ShakeSettings {
    float duration;
    float strengthDegrees;
    int vibrato;
    float randomness;
};
constexpr ShakeSettings kSoft{0.1f, 2.0f, 4, 100.0f};
constexpr ShakeSettings kStrong{0.2f, 5.0f, 6, 100.0f};
}  // namespace

void ShakeManager::OnCreate() {
    if (!ClaimInstance(*this)) {
        return;
    }
    _cam = Platform::Camera::Main(GetSceneObject().GetScene());
}

void ShakeManager::ShakeCamera(bool isSoft) {
    Platform::Camera* cam = _cam.Get();
    // Nothing is queued: a strong request during a soft shake is dropped, and so is one made
    // without a camera.
    if (IsShaking() || !cam) {
        return;
    }
    const ShakeSettings& settings = isSoft ? kSoft : kStrong;
    _shake = Platform::Tweens::ShakeRotation(cam->GetTransform(), settings.duration, settings.strengthDegrees,
                                             settings.vibrato, settings.randomness, true);
}

}  // namespace Tollmere::Scripts::Managers
