#include "Platform/UI/Canvas.h"

#include <algorithm>
#include <optional>

#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/InterfaceScreen.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/RectTransform.h"

namespace Tollmere::Platform {

namespace {

// Whether a masked object can show at all. Children may reach a little past their parent (a
// badge over a button's corner), so an object counts as out of view only when it is more than
// its own size away from the mask's rectangle.
bool FarOutsideMask(const RectTransform& rect, const std::optional<Rect>& clip) {
    if (!clip) {
        return false;
    }
    const Rect area = rect.ScreenRect();
    const Rect reach{area.min - area.Size(), area.max + area.Size()};
    return !reach.Overlaps(*clip);
}

void CollectDrawOrder(const SceneObject& object, std::optional<Rect> clip, std::vector<RectTransform*>& out) {
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled && mask->IsActive()) {
        if (const RectTransform* own = object.GetComponent<RectTransform>()) {
            const Rect area = own->ScreenRect();
            clip = clip ? clip->Intersect(area) : area;
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = *object.GetChild(i);
        if (!child.ActiveSelf() || child.IsDestroying() || child.GetComponent<Canvas>()) {
            continue;
        }
        RectTransform* rect = child.GetComponent<RectTransform>();
        // A long scrolled list draws only the panels near its viewport, and walks no further
        // into the others.
        if (rect && FarOutsideMask(*rect, clip)) {
            continue;
        }
        if (rect) {
            out.push_back(rect);
        }
        CollectDrawOrder(child, clip, out);
    }
}

}  // namespace

float Canvas::ScaleFactorFor(const EngineContext& engine, glm::vec2 reference) {
    const glm::vec2 screen = InterfaceScreenSize(engine);
    // A zero or negative reference from a careless builder would divide by zero.
    reference = glm::max(reference, glm::vec2(1.0f));
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Rect Canvas::RectFor(const EngineContext& engine, glm::vec2 reference) {
    return Rect{glm::vec2(0.0f), InterfaceScreenSize(engine) / ScaleFactorFor(engine, reference)};
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(Context(), referenceResolution);
}

Rect Canvas::CanvasRect() const {
    return RectFor(Context(), referenceResolution);
}

std::vector<RectTransform*> Canvas::DrawOrder() const {
    std::vector<RectTransform*> order;
    DrawOrder(order);
    return order;
}

void Canvas::DrawOrder(std::vector<RectTransform*>& order) const {
    order.clear();
    const SceneObject& root = GetSceneObject();
    if (!root.ActiveInHierarchy()) {
        return;
    }
    if (RectTransform* own = root.GetComponent<RectTransform>()) {
        order.push_back(own);
    }
    CollectDrawOrder(root, std::nullopt, order);
}

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases = scene.FindComponents<Canvas>();
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->IsActive(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

}  // namespace Tollmere::Platform
