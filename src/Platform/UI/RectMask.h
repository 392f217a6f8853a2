#pragma once

#include <optional>

#include "Platform/Core/Component.h"
#include "Platform/Core/Rect.h"

namespace Tollmere::Platform {

class SceneObject;

// Clips its object's descendants to the object's own rectangle: outside it they are neither
// drawn nor hit by the pointer. A scroll view's viewport carries one, so the panels out of view
// stay out of sight and out of reach. Masks nest: a descendant of two masks shows only where
// both overlap.
class RectMask final : public Component {
public:
    bool enabled = true;

    // The screen rectangle that the masks above `object` leave it (its own mask does not clip
    // itself); empty when no mask is above it.
    static std::optional<Rect> ClipFor(const SceneObject& object);
};

}  // namespace Tollmere::Platform
