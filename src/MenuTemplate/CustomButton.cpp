/*
 * Switches between the two looks on pointer down and up, and writes a log line on each release.
 */
#include "MenuTemplate/CustomButton.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Services/Log.h"

namespace MenuTemplate {

using namespace Tollmere::Platform;

PointerEventMask CustomButton::HandledEvents() const {
    return PointerEventKind::Down | PointerEventKind::Up;
}

// Either object may be unset; the other still switches.
void CustomButton::ShowState(bool pressed) {
    if (SceneObject* normal = NormalButton.Get()) {
        normal->SetActive(!pressed);
    }
    if (SceneObject* down = PressedButton.Get()) {
        down->SetActive(pressed);
    }
}

void CustomButton::OnPointerDown(const PointerEvent&) {
    ShowState(true);
}

void CustomButton::OnPointerUp(const PointerEvent&) {
    ShowState(false);
    // Acts on the up event alone, without looking at where the pointer is.
    Pressed();
}

void CustomButton::Pressed() {
    Log().Write(kPressedLine);
}

}  // namespace MenuTemplate
