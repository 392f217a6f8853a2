#pragma once

#include <glm/glm.hpp>

#include "Platform/UI/PointerEventHandler.h"

namespace Tollmere::Platform {

class Component;
class Scene;
class SceneObject;

// The topmost interface object under a screen point that takes pointer events: one with a
// raycast-target image or an active pointer event handler. Canvases are searched from the top
// sort order down, and each canvas from its last drawn object back, so what is drawn on top is
// hit first. Null when the point is over no such object: the press belongs to the board.
SceneObject* InterfaceHitTest(const Scene& scene, glm::vec2 screenPoint);

// The nearest active component at or above `object` whose pointer event handler takes `kind`;
// null when none does.
Component* FindPointerHandler(SceneObject* object, PointerEventKind kind);

}  // namespace Tollmere::Platform
