#include "Platform/UI/Canvas.h"

#include <algorithm>

#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/InterfaceScreen.h"
#include "Platform/UI/RectTransform.h"

namespace Tollmere::Platform {

namespace {

void CollectDrawOrder(const SceneObject& object, std::vector<RectTransform*>& out) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = *object.GetChild(i);
        if (!child.ActiveSelf() || child.IsDestroying() || child.GetComponent<Canvas>()) {
            continue;
        }
        if (RectTransform* rect = child.GetComponent<RectTransform>()) {
            out.push_back(rect);
        }
        CollectDrawOrder(child, out);
    }
}

}  // namespace

float Canvas::ScaleFactorFor(glm::vec2 reference) {
    const glm::vec2 screen = InterfaceScreenSize();
    // A zero or negative reference from a careless builder would divide by zero.
    reference = glm::max(reference, glm::vec2(1.0f));
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Rect Canvas::RectFor(glm::vec2 reference) {
    return Rect{glm::vec2(0.0f), InterfaceScreenSize() / ScaleFactorFor(reference)};
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(referenceResolution);
}

Rect Canvas::CanvasRect() const {
    return RectFor(referenceResolution);
}

std::vector<RectTransform*> Canvas::DrawOrder() const {
    std::vector<RectTransform*> order;
    const SceneObject& root = GetSceneObject();
    if (!root.ActiveInHierarchy()) {
        return order;
    }
    if (RectTransform* own = root.GetComponent<RectTransform>()) {
        order.push_back(own);
    }
    CollectDrawOrder(root, order);
    return order;
}

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases = scene.FindComponents<Canvas>();
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->IsActive(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

}  // namespace Tollmere::Platform
