#pragma once

#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Controllers {

// On the level camera: shows the confetti (its object's first child, hidden until then) when
// the win panel has shown three stars. Nothing hides it again; the next level is a fresh scene.
class CameraController : public Platform::Behaviour {
public:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void PlayConfettiEffect();

    Platform::SceneObject* Confetti() const { return _confetti.Get(); }

private:
    void Subscribe();
    void UnSubscribe();

    Platform::Ref<Platform::SceneObject> _confetti;
};

}  // namespace Tollmere::Scripts::Controllers
