#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

// Layout of an interface object on the canvas (reference resolution 1080x1920, y up): anchors
// in the parent's rectangle, the anchored position of the pivot relative to the anchors, and
// the size. Marks its object as part of the interface.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    float Width() const { return sizeDelta.x; }
    float Height() const { return sizeDelta.y; }
    void SetSize(float width, float height) { sizeDelta = {width, height}; }
};

}  // namespace Tollmere::Platform
