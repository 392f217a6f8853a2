#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/PointerEventHandler.h"
#include "Platform/UI/RectTransform.h"

namespace MenuTemplate {

// A slide switch: a tap flips it, and its knob slides to the side it now stands on.
class Switch_Slide : public Tollmere::Platform::Behaviour, public Tollmere::Platform::PointerEventHandler {
public:
    bool textIsOn = false;
    Tollmere::Platform::Ref<Tollmere::Platform::RectTransform> knob;
    // The knob's anchored x on either side, and how long it takes to slide across.
    float offX = -60.0f;
    float onX = 60.0f;
    float slideSeconds = 0.2f;

    void OnFirstFrame() override;
    void Toggle();

    Tollmere::Platform::PointerEventMask HandledEvents() const override {
        return Tollmere::Platform::kPressEvents;
    }
    void OnPointerClick(const Tollmere::Platform::PointerEvent&) override { Toggle(); }
};

}  // namespace MenuTemplate
