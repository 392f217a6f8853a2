#pragma once

#include "Platform/Render/GL/GlApi.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Rect.h"
#include "Platform/Render/GL/GlProgram.h"

namespace Tollmere::Platform {

// Flat drawing in screen pixels ((0,0) bottom left) over everything else: rounded rectangles
// and tinted textures, painted in the order they are given. Consecutive rectangles share one
// draw, and so do consecutive quads of one texture; each change between the two, or between
// textures, costs a draw.
class GlScreenPass {
public:
    static std::unique_ptr<GlScreenPass> Create(std::string& error);
    ~GlScreenPass();
    GlScreenPass(const GlScreenPass&) = delete;
    GlScreenPass& operator=(const GlScreenPass&) = delete;

    void Begin(glm::ivec2 screenSize);
    // With a clip, only the part inside it is painted (a masked scroll view's content).
    void AddRoundedRect(const Rect& rect, float cornerRadius, glm::vec4 colour,
                        const std::optional<Rect>& clip = std::nullopt);
    void AddTexture(GLuint texture, const Rect& rect, glm::vec4 tint,
                    const std::optional<Rect>& clip = std::nullopt);
    // Draws what is still batched.
    void Finish();

private:
    struct RectVertex {
        glm::vec2 position;
        glm::vec2 local;  // from the rectangle's centre, in pixels
        glm::vec2 halfSize;
        float radius;
        glm::vec4 colour;
    };

    struct TextureVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 tint;
    };

    GlScreenPass() = default;
    void FlushRects();
    void FlushTextures();

    std::unique_ptr<GlProgram> _rectProgram;
    std::unique_ptr<GlProgram> _textureProgram;
    GLint _rectProjection = -1;
    GLint _textureProjection = -1;
    GLuint _rectArray = 0;
    GLuint _rectBuffer = 0;
    GLuint _textureArray = 0;
    GLuint _textureBuffer = 0;
    glm::mat4 _projection{1.0f};
    std::vector<RectVertex> _rects;
    std::vector<TextureVertex> _quads;
    GLuint _quadTexture = 0;
};

}  // namespace Tollmere::Platform
