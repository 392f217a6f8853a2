#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

// The sprites a canvas's images may name. A sprite here is a flat look: the colour an image
// takes while it names the sprite (times its own colour). The drawer reads the sheet on the
// canvas's own object; an image naming a sprite the sheet lacks is drawn in its own colour.
class SpriteSheet final : public Component {
public:
    std::map<std::string, glm::vec4, std::less<>> colours;

    const glm::vec4* Find(std::string_view sprite) const {
        const auto found = colours.find(sprite);
        return found == colours.end() ? nullptr : &found->second;
    }
};

}  // namespace Tollmere::Platform
