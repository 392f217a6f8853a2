/*
 * Finds the object a screen point lands on and, as a separate step, the component that should get
 * an event there. The hit test walks canvases and their draw orders backwards; the handler search
 * climbs from an object through its parents. A plain image can therefore take a press that an
 * ancestor handles.
 */
#include "Platform/UI/InterfaceHitTest.h"

#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/RectTransform.h"

namespace Tollmere::Platform {

namespace {

// The kind of event plays no part: a handler that takes just drags still stops a press from
// reaching what lies beneath.
bool TakesPointerEvents(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (!component->IsActive()) {
            continue;
        }
        if (const auto* image = ComponentCast<Image>(component); image && image->IsRaycastTarget()) {
            return true;
        }
        if (const auto* handler = component->AsPointerEventHandler();
            handler && handler->HandledEvents() != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

SceneObject* InterfaceHitTest(const Scene& scene, glm::vec2 screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder(scene);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<RectTransform*> order = (*canvas)->DrawOrder();
        for (auto rect = order.rbegin(); rect != order.rend(); ++rect) {
            SceneObject& object = (*rect)->GetSceneObject();
            if (!TakesPointerEvents(object) || !(*rect)->ContainsScreenPoint(screenPoint)) {
                continue;
            }
            // What a mask hides cannot be pressed either.
            if (const std::optional<Rect> clip = RectMask::ClipFor(object);
                clip && !clip->Contains(screenPoint)) {
                // DrawOrder drops objects far outside a mask, so a row partly scrolled out still
                // gets here and needs this exact test. The search then goes on to objects further
                // down.
                continue;
            }
            return &object;
        }
    }
    return nullptr;
}

Component* FindPointerHandler(SceneObject* object, PointerEventKind kind) {
    // A null object skips the loop and gives null, so callers can pass on a hit test that found
    // nothing.
    for (SceneObject* at = object; at; at = at->Parent()) {
        for (std::size_t i = 0; i < at->ComponentCount(); ++i) {
            Component* component = at->GetComponentAt(i);
            if (!component->IsActive()) {
                continue;
            }
            if (const auto* handler = component->AsPointerEventHandler();
                handler && Wants(handler->HandledEvents(), kind)) {
                return component;
            }
        }
    }
    return nullptr;
}

}  // namespace Tollmere::Platform
