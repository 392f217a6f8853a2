#pragma once

#include <glm/glm.hpp>
#include <string>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

enum class TextAlignment { Left, Center, Right };

// A text label.
class Text final : public Component {
public:
    std::string text;
    bool bold = false;
    float fontSize = 48.0f;
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Center;
    // Shrinks the font, never below minFontSize, so that a long text still fits its rectangle's
    // width with a little air at the sides (a money figure that grows to ten digits).
    bool bestFit = false;
    float minFontSize = 12.0f;
};

}  // namespace Tollmere::Platform
