#pragma once

#include "MenuTemplate/Switch_Slide.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/Behaviour.h"

namespace MenuTemplate {

// The "on" and "off" labels beside a slide switch: exactly one of them shows, following the
// switch every frame.
class OnOff : public Tollmere::Platform::Behaviour {
public:
    Tollmere::Platform::Ref<Tollmere::Platform::SceneObject> textOFF;
    Tollmere::Platform::Ref<Tollmere::Platform::SceneObject> textON;
    Tollmere::Platform::Ref<Switch_Slide> switchSlide;

    void OnFirstFrame() override;
    void OnFrame() override;
    void SetOn();
    void SetOff();
};

}  // namespace MenuTemplate
