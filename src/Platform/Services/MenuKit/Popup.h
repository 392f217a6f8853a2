#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform::MenuKit {

// A panel that opens with a short scale-in. The component sits on the panel's own object;
// closing is left to whatever button the scene binds to the panel.
class Popup : public Component {
public:
    // The scale the panel grows to, and how long it takes.
    glm::vec3 openScale{1.0f};
    float openSeconds = 0.25f;

    // Shows the panel and scales it in from nothing, cutting short a scale tween still running
    // on it, so a popup opened twice in a row ends open.
    void Open();
};

}  // namespace Tollmere::Platform::MenuKit
