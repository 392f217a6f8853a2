#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Rect.h"

namespace Tollmere::Platform {

class Canvas;

// Layout of an interface object on its canvas (canvas units, y up). The anchors are fractions
// of the parent's rectangle: equal anchors pin the object to one point, different anchors
// stretch it over a span, and sizeDelta is added to that span (so with stretched anchors a
// sizeDelta of 0 fills it exactly and -20 leaves a margin of 10 on each side).
// anchoredPosition is the pivot's offset from the anchors' reference point (the point of the
// anchor span at the pivot's fractions), and the pivot is a fraction of the object's own
// rectangle. Marks its object as part of the interface.
//
// The parent rectangle is that of the nearest ancestor with a RectTransform, or the canvas's
// whole rectangle for the canvas's own object and its direct children. The object's
// transform scale (x and y) scales it and its children about its pivot, which is how press
// feedback and animator clips show; rotation is not part of the interface layout.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    float Width() const { return sizeDelta.x; }
    float Height() const { return sizeDelta.y; }
    void SetSize(float width, float height) { sizeDelta = {width, height}; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent exactly.
    void Stretch() {
        SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        anchoredPosition = {0.0f, 0.0f};
        sizeDelta = {0.0f, 0.0f};
    }

    // The rectangle as drawn, in canvas units, with every scale at and above this object.
    Rect CanvasRect() const;
    // The same in screen pixels, (0,0) at the bottom left.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const { return ScreenRect().Contains(screenPoint); }
    // The product of the scales at and above this object: how much larger than laid out it
    // shows (a drawer scales text sizes and corner radii by it).
    glm::vec2 CanvasScale() const;

    // The canvas this object belongs to; null outside any canvas, where it is laid out as on
    // a canvas of the reference size that fills the screen.
    Canvas* GetCanvas() const;
    // Screen pixels per canvas unit for this object.
    float ScreenScaleFactor() const;

    // While one is held the interface's layout is taken as fixed: each object is laid out once
    // and kept, so that a walk over the interface (a frame being drawn, its fingerprint) does not
    // lay every object out again for each of its children and each question it asks. Nothing
    // may move, resize, scale, re-parent or add or remove an interface object or a canvas while
    // one is held, nor change the screen's size. A hold covers one engine's interface. Scopes
    // nest; the outermost one decides.
    class FixedLayout {
    public:
        explicit FixedLayout(EngineContext& engine);
        ~FixedLayout();
        FixedLayout(const FixedLayout&) = delete;
        FixedLayout& operator=(const FixedLayout&) = delete;

    private:
        EngineContext::LayoutHold& _hold;
        bool _outermost = false;
    };

private:
    // Where this object lies: its unscaled layout rectangle, and the map from that layout's
    // space to canvas units (canvas = point * scale + offset).
    struct Placement {
        Rect layout;
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
    };
    Placement ComputePlacement() const;
    Placement LayOut() const;
    // The number of this engine's fixed layout in force, 0 when none.
    std::uint64_t HeldLayout() const;

    // What was worked out under the fixed layout numbered `_keptFor` (0: none).
    mutable std::uint64_t _keptFor = 0;
    mutable Placement _keptPlacement;
    mutable Canvas* _keptCanvas = nullptr;
    mutable float _keptScaleFactor = 1.0f;
};

}  // namespace Tollmere::Platform
