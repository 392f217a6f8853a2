#pragma once

#include <glm/glm.hpp>
#include <string>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

// A filled rectangle on the canvas: a named sprite tinted by the colour, or a plain colour when
// the sprite is empty, with rounded corners of cornerRadius canvas units (0 = square).
//
// raycastTarget is off by default: backgrounds and decorations then let presses through to the
// board. An image flagged raycastTarget takes presses that land on it, and events on it go to
// the nearest pointer event handler at or above it (a panel image inside a scroll view lets the
// scroll view drag).
class Image final : public Component {
public:
    std::string sprite;
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    float cornerRadius = 0.0f;
    bool enabled = true;
    bool raycastTarget = false;

    // True when the image takes part in interface hit tests now.
    bool IsRaycastTarget() const { return raycastTarget && enabled && IsActive(); }
};

}  // namespace Tollmere::Platform
