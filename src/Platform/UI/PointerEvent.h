#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Object.h"
#include "Platform/Core/SceneObject.h"

namespace Tollmere::Platform {

// One interface pointer event as its receiver sees it. Screen values are pixels, (0,0) at the
// bottom left; canvas values are in the receiver's canvas units.
struct PointerEvent {
    // The topmost interface object under the pointer when the event was sent; empty when the
    // pointer is over no interface object (a drag that left its object, say).
    Ref<SceneObject> objectUnderPointer;
    // The object that received the press of this gesture.
    Ref<SceneObject> pressedObject;

    glm::vec2 screenPosition{0.0f};
    glm::vec2 pressScreenPosition{0.0f};
    glm::vec2 canvasPosition{0.0f};
    glm::vec2 pressCanvasPosition{0.0f};

    // Drag events only. The first drag of a gesture carries the whole travel since the press,
    // each later one the travel since the previous drag, so the deltas of a gesture add up to
    // its travel from the press point.
    glm::vec2 delta{0.0f};
    glm::vec2 screenDelta{0.0f};
};

}  // namespace Tollmere::Platform
