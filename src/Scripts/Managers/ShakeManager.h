#pragma once

#include "Platform/Core/Singleton.h"
#include "Platform/Render/Camera.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/Tween/TweenHandle.h"

namespace Tollmere::Scripts::Managers {

// Shakes the level camera's rotation on a crash or a failed move. Each level registers its own
// camera, so the shake acts on the camera showing the board. A running shake ignores further
// requests.
class ShakeManager : public Platform::Behaviour, public Platform::Singleton<ShakeManager> {
public:
    void OnCreate() override;

    void SetCamera(Platform::Camera* cam) { _cam = cam; }
    void ShakeCamera(bool isSoft);
    // A shake runs while its tween does: one that completes, is killed or loses its camera ends
    // the shake, so a later request is never swallowed by a flag left set.
    bool IsShaking() const { return _shake.IsActive(); }
    Platform::Camera* GetCamera() const { return _cam.Get(); }

private:
    Platform::TweenHandle _shake;
    Platform::Ref<Platform::Camera> _cam;
};

}  // namespace Tollmere::Scripts::Managers
