#pragma once

#include <glm/glm.hpp>
#include <string>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

// A filled rectangle on the canvas: a named sprite, or a plain colour when the sprite is empty.
class Image : public Component {
public:
    std::string sprite;
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    float cornerRadius = 0.0f;
    bool enabled = true;
};

}  // namespace Tollmere::Platform
