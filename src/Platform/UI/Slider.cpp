/*
 * Keeps a value within its range and passes it on to the fill and the listeners. A pointer
 * position becomes a fraction of the drawn rectangle and then a value for SetValue, which
 * constrains and stores it and updates the fill before it calls the listeners.
 */
#include "Platform/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/SceneObject.h"
#include "Platform/UI/RectTransform.h"

namespace Tollmere::Platform {

float Slider::Constrain(float value) const {
    // Tolerates a range given the wrong way round rather than clamping to nonsense.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // NaN has to go first, since its comparisons are all false and the clamp would let it through.
    if (std::isnan(value)) {
        value = low;
    }
    value = std::clamp(value, low, high);
    // A range holding no whole number keeps the plain clamped value.
    if (wholeNumbers && std::ceil(low) <= std::floor(high)) {
        // The second clamp undoes rounding out of the range: in 0.5 to 2.5, a value of 2.5 rounds
        // to 3 and comes back to 2.
        value = std::clamp(std::round(value), std::ceil(low), std::floor(high));
    }
    return value;
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Constrain(value);
    UpdateFill();
}

void Slider::UpdateFill() {
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchors({0.0f, 0.0f}, {NormalizedValue(), 1.0f});
        fill->anchoredPosition = {0.0f, 0.0f};
        fill->sizeDelta = {0.0f, 0.0f};
    }
}

void Slider::SetValue(float value) {
    const float constrained = Constrain(value);
    // A drag that stays within one whole-number step ends here, and so does a listener that sets
    // the same value again.
    if (constrained == _value) {
        return;
    }
    _value = constrained;
    UpdateFill();
    const std::vector<std::function<void(float)>> listeners = _onValueChanged;
    for (const auto& listener : listeners) {
        listener(_value);
    }
}

float Slider::NormalizedValue() const {
    const float span = maxValue - minValue;
    if (span == 0.0f) {
        return 0.0f;
    }
    // A reversed range works because the signs cancel: from 10 to 0, the value 4 gives -6 / -10 =
    // 0.6.
    return std::clamp((_value - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetFromPointer(const PointerEvent& event) {
    if (!interactable) {
        return;
    }
    const RectTransform* rect = GetSceneObject().GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    const Rect area = rect->CanvasRect();
    if (area.Width() <= 0.0f) {
        return;
    }
    const float fraction = std::clamp((event.canvasPosition.x - area.min.x) / area.Width(), 0.0f, 1.0f);
    SetValue(minValue + fraction * (maxValue - minValue));
}

}  // namespace Tollmere::Platform
