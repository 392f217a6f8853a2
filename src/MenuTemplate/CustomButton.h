#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/PointerEventHandler.h"

namespace MenuTemplate {

// A button drawn by two objects, one per state: the pressed look shows while the pointer is
// down on it, and letting go acts.
class CustomButton : public Tollmere::Platform::Behaviour, public Tollmere::Platform::PointerEventHandler {
public:
    Tollmere::Platform::Ref<Tollmere::Platform::SceneObject> NormalButton;
    Tollmere::Platform::Ref<Tollmere::Platform::SceneObject> PressedButton;

    static constexpr const char* kPressedLine = " Called From Press Up";

    void Pressed();

    Tollmere::Platform::PointerEventMask HandledEvents() const override;
    void OnPointerDown(const Tollmere::Platform::PointerEvent&) override;
    void OnPointerUp(const Tollmere::Platform::PointerEvent&) override;

private:
    void ShowState(bool pressed);
};

}  // namespace MenuTemplate
