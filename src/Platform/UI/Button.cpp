/*
 * Runs click listeners and eases a press shrink on the object's scale. The pointer handlers leave
 * the transform alone; OnFrame moves _feedbackScale toward the target that _held implies and
 * writes it times _restScale.
 */
#include "Platform/UI/Button.h"

#include <cmath>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/FrameClock.h"
#include "Platform/Core/Transform.h"

namespace Tollmere::Platform {

bool Button::Click() {
    if (!interactable || !IsActive()) {
        return false;
    }
    const std::vector<std::function<void()>> listeners = _listeners;
    for (const auto& listener : listeners) {
        listener();
    }
    return true;
}

glm::vec4 Button::DisplayColour() const {
    if (!interactable) {
        return disabledColour;
    }
    return _held ? pressedColour : normalColour;
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable) {
        return;
    }
    // A press while the button is still growing back, say at 0.95, keeps the old resting scale;
    // otherwise quick presses would shrink it for good.
    if (_feedbackScale == 1.0f) {
        _restScale = GetTransform().LocalScale();
    }
    _held = true;
}

void Button::OnPointerUp(const PointerEvent&) {
    _held = false;
}

void Button::OnFrame() {
    const float target = _held ? pressedScale : 1.0f;
    if (_feedbackScale == target) {
        return;
    }
    const float span = std::abs(1.0f - pressedScale);
    // With pressedScale 0.92 and 0.08 s, a 0.016 s frame moves 0.016, so the full 0.08 takes five
    // frames.
    const float step = pressSeconds > 0.0f ? span * Context().Clock().unscaledDeltaTime / pressSeconds : span;
    if (std::abs(target - _feedbackScale) <= step) {
        _feedbackScale = target;
    } else {
        _feedbackScale += target > _feedbackScale ? step : -step;
    }
    ApplyFeedbackScale();
}

void Button::OnDeactivate() {
    _held = false;
    if (_feedbackScale != 1.0f) {
        _feedbackScale = 1.0f;
        ApplyFeedbackScale();
    }
}

void Button::ApplyFeedbackScale() {
    GetTransform().SetLocalScale(_restScale * _feedbackScale);
}

}  // namespace Tollmere::Platform
