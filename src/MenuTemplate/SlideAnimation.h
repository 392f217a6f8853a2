#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/Animator.h"

namespace MenuTemplate {

// Holds its object's animator for the scene's buttons to trigger.
class SlideAnimation : public Tollmere::Platform::Behaviour {
public:
    Tollmere::Platform::Ref<Tollmere::Platform::Animator> anim;

    void OnFirstFrame() override;
};

}  // namespace MenuTemplate
