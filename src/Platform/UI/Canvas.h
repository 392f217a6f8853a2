#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Rect.h"

namespace Tollmere::Platform {

class RectTransform;
class EngineContext;
class Scene;

// The root of a tree of interface objects. Its children are laid out in canvas units against a
// reference resolution of 1080x1920 (y up, (0,0) at the bottom left), and the canvas is scaled
// to the screen by the one factor that makes the whole reference fit: the smaller of
// screen width / reference width and screen height / reference height. The other axis then
// has room to spare, and the canvas grows along it, so the canvas always covers the whole
// screen and anchors at the edges follow the screen's edges. On a 1080x1920 screen the factor
// is 1 and canvas units are pixels.
//
// Several canvases draw in ascending sortOrder (equal orders in build order); a higher one is
// on top and is hit first. A canvas below another canvas is a root of its own: the outer one
// neither lays it out nor draws it.
class Canvas final : public Component {
public:
    static constexpr glm::vec2 defaultReferenceResolution{1080.0f, 1920.0f};

    glm::vec2 referenceResolution = defaultReferenceResolution;
    int sortOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's own rectangle in canvas units: from (0,0) to the screen size / ScaleFactor.
    Rect CanvasRect() const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const { return canvasPoint * ScaleFactor(); }
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const { return screenPoint / ScaleFactor(); }

    // The same for any reference resolution on the current screen.
    static float ScaleFactorFor(const EngineContext& engine, glm::vec2 referenceResolution);
    static Rect RectFor(const EngineContext& engine, glm::vec2 referenceResolution);

    // The interface objects of this canvas that are active in the hierarchy and carry a
    // RectTransform, in drawing order: pre-order, so a parent is under its children and a
    // later sibling is over an earlier one. Objects under a RectMask that lie more than their
    // own size outside it are left out with everything below them: they can neither show nor be hit.
    // (So a container under a mask, such as a scroll view's content, spans its children.)
    std::vector<RectTransform*> DrawOrder() const;
    // The same into `order`, emptied first; a caller that keeps the vector from frame to frame
    // makes no heap allocation once it has grown.
    void DrawOrder(std::vector<RectTransform*>& order) const;

    // The active canvases of a scene, bottom first.
    static std::vector<Canvas*> InDrawOrder(const Scene& scene);
};

}  // namespace Tollmere::Platform
