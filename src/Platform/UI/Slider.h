#pragma once

#include <functional>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"
#include "Platform/UI/PointerEventHandler.h"

namespace Tollmere::Platform {

class RectTransform;

// A horizontal value slider over its own rectangle: the left edge is minValue, the right edge
// maxValue. A press sets the value under the pointer and a drag follows it; the value is
// clamped to the range and, with wholeNumbers, rounded to the nearest whole number. Listeners
// hear every change of the value, in the order they were added, over a copy of the list.
// The fill, when there is one, is stretched from the slider's left edge to the value.
class Slider : public Component, public PointerEventHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    // A child drawn as the filled part; its anchors are set on every change of the value.
    Ref<RectTransform> fillRect;

    float Value() const { return _value; }
    // Clamps (and rounds), then tells the listeners if the value changed.
    void SetValue(float value);
    // For builders restoring a saved value: no listener hears it.
    void SetValueWithoutNotify(float value);
    // Where the value lies in the range, 0 to 1: what the drawer fills.
    float NormalizedValue() const;

    void AddListener(std::function<void(float)> listener) { _onValueChanged.push_back(std::move(listener)); }
    void RemoveAllListeners() { _onValueChanged.clear(); }

    PointerEventMask HandledEvents() const override { return kDragEvents | PointerEventKind::Down; }
    void OnPointerDown(const PointerEvent& event) override { SetFromPointer(event); }
    void OnDrag(const PointerEvent& event) override { SetFromPointer(event); }
    void OnCreate() override { UpdateFill(); }

private:
    float Constrain(float value) const;
    void UpdateFill();
    void SetFromPointer(const PointerEvent& event);

    float _value = 0.0f;
    std::vector<std::function<void(float)>> _onValueChanged;
};

}  // namespace Tollmere::Platform
