/*
 * Works out where an interface object lies on its canvas and on the screen. LayOut climbs to the
 * nearest ancestor with a RectTransform or Canvas and builds on its rectangle, giving an unscaled
 * layout plus a scale and offset; CanvasRect applies that map and ScreenRect multiplies by the
 * canvas factor. While a FixedLayout lives, an object's placement is computed once and reused, so
 * later changes to it do not show until the hold ends.
 */
#include "Platform/UI/RectTransform.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Canvas.h"

namespace Tollmere::Platform {

namespace {

Canvas* CanvasAtOrAbove(const SceneObject& object) {
    return object.GetComponentInParent<Canvas>();
}

Rect MapRect(const Rect& rect, glm::vec2 scale, glm::vec2 offset) {
    const glm::vec2 a = rect.min * scale + offset;
    const glm::vec2 b = rect.max * scale + offset;
    // A negative scale mirrors; the rectangle keeps min below max all the same.
    return Rect{glm::min(a, b), glm::max(a, b)};
}

}  // namespace

// Each outermost hold takes a new number, so placements kept under an earlier one no longer match
// and need no clearing. A nested hold joins the running one and does not end it.
RectTransform::FixedLayout::FixedLayout(EngineContext& engine)
    : _hold(engine.InterfaceLayoutHold()), _outermost(_hold.current == 0) {
    if (_outermost) {
        _hold.current = _hold.next++;
    }
}

RectTransform::FixedLayout::~FixedLayout() {
    if (_outermost) {
        _hold.current = 0;
    }
}

std::uint64_t RectTransform::HeldLayout() const {
    return Context().InterfaceLayoutHold().current;
}

RectTransform::Placement RectTransform::ComputePlacement() const {
    const std::uint64_t fixedLayout = HeldLayout();
    if (fixedLayout == 0) {
        return LayOut();
    }
    if (_keptFor != fixedLayout) {
        _keptPlacement = LayOut();
        _keptCanvas = CanvasAtOrAbove(GetSceneObject());
        _keptScaleFactor = _keptCanvas
                               ? _keptCanvas->ScaleFactor()
                               : Canvas::ScaleFactorFor(Context(), Canvas::defaultReferenceResolution);
        _keptFor = fixedLayout;
    }
    return _keptPlacement;
}

RectTransform::Placement RectTransform::LayOut() const {
    const SceneObject& object = GetSceneObject();
    // A canvas object is a root: its own anchors, size and scale are not read.
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        return Placement{canvas->CanvasRect()};
    }
    // The nearest ancestor that is part of the interface gives the parent rectangle.
    Placement parent;
    bool found = false;
    for (const SceneObject* above = object.Parent(); above && !found; above = above->Parent()) {
        // An ancestor carrying both components takes this branch, and its own LayOut then returns
        // the canvas rectangle. Ancestors with neither are skipped, scale included.
        if (const RectTransform* rect = above->GetComponent<RectTransform>()) {
            parent = rect->ComputePlacement();
            found = true;
        } else if (const Canvas* canvas = above->GetComponent<Canvas>()) {
            parent = Placement{canvas->CanvasRect()};
            found = true;
        }
    }
    if (!found) {
        parent = Placement{Canvas::RectFor(Context(), Canvas::defaultReferenceResolution)};
    }

    const glm::vec2 spanMin = parent.layout.PointAt(anchorMin);
    const glm::vec2 spanMax = parent.layout.PointAt(anchorMax);
    // On one axis, with a span from 0 to 1000, sizeDelta -100, pivot 0.5 and anchoredPosition 20,
    // the size is 900, the pivot point 520 and the near edge 520 - 450 = 70.
    const glm::vec2 size = (spanMax - spanMin) + sizeDelta;
    const glm::vec2 pivotPoint = spanMin + (spanMax - spanMin) * pivot + anchoredPosition;
    const glm::vec2 bottomLeft = pivotPoint - size * pivot;

    // This object's own scale acts about its pivot, then the parent's map carries it onto the
    // canvas: canvas = parent.scale * (s * x + (1 - s) * pivot) + parent.offset.
    const glm::vec3 ownScale = object.GetTransform().LocalScale();
    const glm::vec2 s{ownScale.x, ownScale.y};
    Placement placement;
    placement.layout = Rect::FromPositionSize(bottomLeft, size);
    placement.scale = parent.scale * s;
    // Keeps the pivot still: with s 0.5, pivot point 520 and an unscaled parent, the offset is
    // 260, so 520 maps to 520 and 70 to 295.
    placement.offset = parent.scale * (glm::vec2(1.0f) - s) * pivotPoint + parent.offset;
    return placement;
}

Rect RectTransform::CanvasRect() const {
    const Placement placement = ComputePlacement();
    return MapRect(placement.layout, placement.scale, placement.offset);
}

glm::vec2 RectTransform::CanvasScale() const {
    return ComputePlacement().scale;
}

Canvas* RectTransform::GetCanvas() const {
    if (HeldLayout() != 0) {
        // Called for its side effect: it refreshes _keptCanvas for the current hold.
        ComputePlacement();
        return _keptCanvas;
    }
    return CanvasAtOrAbove(GetSceneObject());
}

float RectTransform::ScreenScaleFactor() const {
    if (HeldLayout() != 0) {
        ComputePlacement();
        return _keptScaleFactor;
    }
    if (const Canvas* canvas = GetCanvas()) {
        return canvas->ScaleFactor();
    }
    return Canvas::ScaleFactorFor(Context(), Canvas::defaultReferenceResolution);
}

Rect RectTransform::ScreenRect() const {
    const Rect canvasRect = CanvasRect();
    const float factor = ScreenScaleFactor();
    return Rect{canvasRect.min * factor, canvasRect.max * factor};
}

}  // namespace Tollmere::Platform
