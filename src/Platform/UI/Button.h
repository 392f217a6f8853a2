#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/UI/PointerEventHandler.h"

namespace Tollmere::Platform {

// A clickable interface object. A click runs the listeners in the order they were added, over
// a copy of the list, so a listener may add or remove listeners.
//
// Through the event system a button clicks when a press on it is released over it again,
// and only while it is interactable and active. While it is held it shrinks to pressedScale
// over pressSeconds and grows back after the release; the feedback runs on unscaled time so
// that it also works in a paused game. The drawer tints the button and everything on it with
// DisplayColour().
class Button final : public Component, public PointerEventHandler {
public:
    bool interactable = true;

    glm::vec4 normalColour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 pressedColour{0.8f, 0.8f, 0.8f, 1.0f};
    // Darker and nearly opaque: a half-transparent button over a light background reads as
    // bright as an enabled one.
    glm::vec4 disabledColour{0.5f, 0.5f, 0.5f, 0.9f};
    float pressedScale = 0.92f;
    float pressSeconds = 0.08f;

    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    // False (and nothing runs) when the button is not interactable or not active.
    bool Click();

    bool IsHeld() const { return _held; }
    // The tint the drawer should use now: disabled, pressed or normal.
    glm::vec4 DisplayColour() const;
    // The press feedback's current share of the resting scale (1 at rest).
    float FeedbackScale() const { return _feedbackScale; }

    PointerEventMask HandledEvents() const override { return kPressEvents; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override { Click(); }

    void OnFrame() override;
    void OnDeactivate() override;

private:
    void ApplyFeedbackScale();

    std::vector<std::function<void()>> _listeners;
    bool _held = false;
    float _feedbackScale = 1.0f;
    // The object's scale before the feedback began; only meaningful while the feedback is not 1.
    glm::vec3 _restScale{1.0f};
};

}  // namespace Tollmere::Platform
