#pragma once

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Render/Camera.h"

namespace Tollmere::Scripts::Managers {

// Shakes the level camera's rotation on a crash or a failed move. Each level registers its own
// camera, so the shake acts on the camera showing the board. A running shake ignores further
// requests.
class ShakeManager : public Platform::Behaviour, public Platform::Singleton<ShakeManager> {
public:
    void OnCreate() override;

    void SetCamera(Platform::Camera* cam) { _cam = cam; }
    void ShakeCamera(bool isSoft);
    void EndShake() { _onShake = false; }

    bool IsShaking() const { return _onShake; }
    Platform::Camera* GetCamera() const { return _cam.Get(); }

private:
    bool _onShake = false;
    Platform::Ref<Platform::Camera> _cam;
};

}  // namespace Tollmere::Scripts::Managers
