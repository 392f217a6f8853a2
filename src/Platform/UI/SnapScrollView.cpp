/*
 * Slides a row of panels sideways by writing the content's anchoredPosition.x, from 0 at the first
 * panel down to -(count - 1) * width at the last. Drag events move the content directly, and the
 * release turns its position into a panel number for SnapTo. SnapTo records the target panel;
 * OnFrame eases the content there and then holds it. While _dragging is set, OnFrame leaves the
 * position to the pointer.
 */
#include "Platform/UI/SnapScrollView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/FrameClock.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/RectTransform.h"

namespace Tollmere::Platform {

RectTransform* SnapScrollView::Content() const {
    if (RectTransform* set = content.Get()) {
        return set;
    }
    const SceneObject& viewport = GetSceneObject();
    for (std::size_t i = 0; i < viewport.ChildCount(); ++i) {
        if (RectTransform* child = viewport.GetChild(i)->GetComponent<RectTransform>()) {
            return child;
        }
    }
    return nullptr;
}

int SnapScrollView::PanelCount() const {
    const RectTransform* holder = Content();
    return holder ? static_cast<int>(holder->GetSceneObject().ChildCount()) : 0;
}

float SnapScrollView::PanelWidth() const {
    if (panelWidth > 0.0f) {
        return panelWidth;
    }
    // The content moves in the viewport's layout units, before any scale shown on screen.
    const RectTransform* viewport = GetSceneObject().GetComponent<RectTransform>();
    if (!viewport) {
        return 0.0f;
    }
    const float scale = viewport->CanvasScale().x;
    // A viewport 540 wide on the canvas at scale 0.5 gives 540 / 0.5 = 1080; a scale of 0 gives 0
    // instead of dividing by it.
    return scale != 0.0f ? viewport->CanvasRect().Width() / std::abs(scale) : 0.0f;
}

int SnapScrollView::ClampPanel(int panel) const {
    // With no panels the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; the inner max makes it 0.
    return std::clamp(panel, 0, std::max(PanelCount() - 1, 0));
}

int SnapScrollView::NearestPanel() const {
    const RectTransform* holder = Content();
    const float width = PanelWidth();
    if (!holder || width <= 0.0f) {
        return 0;
    }
    // At x = -460 and a width of 300 the quotient is 1.53, which rounds to panel 2.
    return ClampPanel(static_cast<int>(std::lround(-holder->anchoredPosition.x / width)));
}

int SnapScrollView::CurrentPanel() const {
    return _dragging ? NearestPanel() : _targetPanel;
}

void SnapScrollView::SetContentX(float x) {
    if (RectTransform* holder = Content()) {
        holder->anchoredPosition.x = x;
    }
}

void SnapScrollView::SnapTo(int panel, bool animate) {
    // Clamped to the panels present now: with none yet, a request for panel 3 is stored as 0.
    _targetPanel = ClampPanel(panel);
    const RectTransform* holder = Content();
    if (!holder) {
        return;
    }
    if (!animate || snapSeconds <= 0.0f) {
        _snapping = false;
        SetContentX(-static_cast<float>(_targetPanel) * PanelWidth());
        return;
    }
    _snapping = true;
    // Easing starts from wherever the content is, so a new snap in mid-ease continues without a
    // jump.
    _snapFromX = holder->anchoredPosition.x;
    _snapTime = 0.0f;
}

void SnapScrollView::OnBeginDrag(const PointerEvent&) {
    const RectTransform* holder = Content();
    if (!holder) {
        return;
    }
    _snapping = false;
    _dragging = true;
    // Never cleared again, so OnFirstFrame does not undo an early drag.
    _moved = true;
    _dragStartX = holder->anchoredPosition.x;
    _dragTravel = 0.0f;
}

void SnapScrollView::OnDrag(const PointerEvent& event) {
    if (!_dragging) {
        return;
    }
    // The travel is kept whole and the clamp applied to the result, so a pointer that pushes
    // past the last panel and comes back meets the content where it left it.
    _dragTravel += event.delta.x;
    const float lowest = -static_cast<float>(std::max(PanelCount() - 1, 0)) * PanelWidth();
    SetContentX(std::clamp(_dragStartX + _dragTravel, lowest, 0.0f));
}

void SnapScrollView::OnEndDrag(const PointerEvent&) {
    if (!_dragging) {
        return;
    }
    const int nearest = NearestPanel();
    _dragging = false;
    SnapTo(nearest, true);
}

void SnapScrollView::OnFrame() {
    if (_dragging) {
        return;
    }
    // Worked out anew each frame, so a width that changes during the ease still ends on the panel.
    const float targetX = -static_cast<float>(_targetPanel) * PanelWidth();
    if (!_snapping) {
        // At rest the view stays on its panel, also when a resized screen changed the width.
        if (const RectTransform* holder = Content(); holder && holder->anchoredPosition.x != targetX) {
            SetContentX(targetX);
        }
        return;
    }
    _snapTime += Context().Clock().unscaledDeltaTime;
    // Tested before the division below, so a snapSeconds set to 0 in mid-ease lands here.
    if (_snapTime >= snapSeconds) {
        _snapping = false;
        SetContentX(targetX);
        return;
    }
    // Out-cubic: quick at first, settling gently on the panel.
    const float remaining = 1.0f - _snapTime / snapSeconds;
    // Halfway through the time, remaining is 0.5 and eased is already 1 - 0.125 = 0.875.
    const float eased = 1.0f - remaining * remaining * remaining;
    SetContentX(_snapFromX + (targetX - _snapFromX) * eased);
}

void SnapScrollView::OnDeactivate() {
    _dragging = false;
    if (_snapping) {
        SnapTo(_targetPanel, false);
    }
}

}  // namespace Tollmere::Platform
