/*
 * Turns rectangles and textured quads given in screen pixels into triangles and sends them to
 * OpenGL in batches. Begin sets the projection and the drawing state, the Add methods append six
 * vertices for each visible shape, and Finish draws what is left, so shapes belong between those
 * two calls. The painting order holds because each Add method first draws the other kind's waiting
 * batch: between calls at most one of _rects and _quads has content. Both fragment shaders write
 * straight alpha, not premultiplied, and the blend function in force has to suit that.
 */
#include "Platform/Render/GL/GlScreenPass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Tollmere::Platform {

namespace {

// The locations must match the attribute indices set up in Create. vLocal is in pixels, so the
// fragment shader's distance is too: a pixel centre half a pixel inside a straight edge gets 0.5 -
// (-0.5) = 1, full coverage, and one exactly on the edge gets 0.5.
const char* kRectVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalfSize;
layout(location = 3) in float aRadius;
layout(location = 4) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out float vRadius;
out vec4 vColour;
void main() {
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vRadius = aRadius;
    vColour = aColour;
}
)";

// The signed distance to a rounded rectangle, shaded over about one pixel for a clean edge.
const char* kRectFragmentSource = R"(#version 330 core
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in float vRadius;
in vec4 vColour;
out vec4 fragColour;
void main() {
    vec2 q = abs(vLocal) - (vHalfSize - vec2(vRadius));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
    float coverage = clamp(0.5 - distance, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    fragColour = vec4(vColour.rgb, vColour.a * coverage);
}
)";

const char* kTextureVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vTint;
void main() {
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vTint = aTint;
}
)";

const char* kTextureFragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vTint;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColour = vec4(texel.rgb * vTint.rgb, texel.a * vTint.a);
}
)";

}  // namespace

std::unique_ptr<GlScreenPass> GlScreenPass::Create(std::string& error) {
    std::unique_ptr<GlScreenPass> pass(new GlScreenPass());
    pass->_rectProgram =
        GlProgram::Build("interface rectangle", kRectVertexSource, kRectFragmentSource, error);
    // Skipped when the first program failed, so that `error` keeps that failure's message; the one
    // null check below then covers both programs.
    pass->_textureProgram = pass->_rectProgram ? GlProgram::Build("interface texture", kTextureVertexSource,
                                                                  kTextureFragmentSource, error)
                                               : nullptr;
    if (!pass->_textureProgram) {
        return nullptr;
    }
    pass->_rectProjection = pass->_rectProgram->Uniform("uProjection");
    pass->_textureProjection = pass->_textureProgram->Uniform("uProjection");
    pass->_textureProgram->Use();
    // The sampler reads texture unit 0, the unit FlushTextures binds to. glUniform1i acts on the
    // program in use, hence the Use() just before.
    glUniform1i(pass->_textureProgram->Uniform("uTexture"), 0);

    glGenVertexArrays(1, &pass->_rectArray);
    glGenBuffers(1, &pass->_rectBuffer);
    glBindVertexArray(pass->_rectArray);
    glBindBuffer(GL_ARRAY_BUFFER, pass->_rectBuffer);
    // glVertexAttribPointer stores the buffer bound at that moment in the bound vertex array, so
    // both must be bound before these calls. Later uploads refill the same buffer name, which
    // keeps the stored layout valid.
    const auto attribute = [](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(RectVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(RectVertex, position));
    attribute(1, 2, offsetof(RectVertex, local));
    attribute(2, 2, offsetof(RectVertex, halfSize));
    attribute(3, 1, offsetof(RectVertex, radius));
    attribute(4, 4, offsetof(RectVertex, colour));

    glGenVertexArrays(1, &pass->_textureArray);
    glGenBuffers(1, &pass->_textureBuffer);
    glBindVertexArray(pass->_textureArray);
    glBindBuffer(GL_ARRAY_BUFFER, pass->_textureBuffer);
    const auto quadAttribute = [](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(TextureVertex),
                              reinterpret_cast<const void*>(offset));
    };
    quadAttribute(0, 2, offsetof(TextureVertex, position));
    quadAttribute(1, 2, offsetof(TextureVertex, uv));
    quadAttribute(2, 4, offsetof(TextureVertex, tint));
    glBindVertexArray(0);
    return pass;
}

GlScreenPass::~GlScreenPass() {
    // Also runs when Create gives up early: the names are still 0 then, and OpenGL ignores 0 in
    // these calls.
    glDeleteBuffers(1, &_rectBuffer);
    glDeleteBuffers(1, &_textureBuffer);
    glDeleteVertexArrays(1, &_rectArray);
    glDeleteVertexArrays(1, &_textureArray);
}

void GlScreenPass::Begin(glm::ivec2 screenSize) {
    _projection = glm::ortho(0.0f, static_cast<float>(screenSize.x), 0.0f, static_cast<float>(screenSize.y));
    // Shapes added since the last flush are dropped here, not drawn, if Finish was not called.
    _rects.clear();
    _quads.clear();
    _quadTexture = 0;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
}

void GlScreenPass::AddRoundedRect(const Rect& rect, float cornerRadius, glm::vec4 colour,
                                  const std::optional<Rect>& clip) {
    // Invisible shapes leave before the flush below, so they do not split a batch of textures.
    if (rect.Width() <= 0.0f || rect.Height() <= 0.0f || colour.w <= 0.0f) {
        return;
    }
    // The distance field is affine in the position, so a clipped quad keeps the shape exact.
    const Rect shown = clip ? rect.Intersect(*clip) : rect;
    if (shown.IsEmpty()) {
        return;
    }
    FlushTextures();
    const glm::vec2 half = rect.Size() * 0.5f;
    // A radius beyond half the shorter side would break the distance formula. A 100 by 40
    // rectangle asked for radius 50 gets 20, which makes its ends half circles.
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    const glm::vec2 centre = rect.Center();
    const auto corner = [&](float x, float y) {
        const glm::vec2 position(x, y);
        // The offset is from the centre of the whole rectangle, even for a clipped corner: with x
        // from 0 to 100 and a clip starting at 30, the left corners carry -20, not -50.
        return RectVertex{position, position - centre, half, radius, colour};
    };
    const glm::vec2 a = shown.min;
    const glm::vec2 b = shown.max;
    _rects.insert(_rects.end(), {corner(a.x, a.y), corner(b.x, a.y), corner(b.x, b.y), corner(a.x, a.y),
                                 corner(b.x, b.y), corner(a.x, b.y)});
}

void GlScreenPass::FlushRects() {
    if (_rects.empty()) {
        return;
    }
    FlushTextures();
    _rectProgram->Use();
    glUniformMatrix4fv(_rectProjection, 1, GL_FALSE, glm::value_ptr(_projection));
    glBindVertexArray(_rectArray);
    // A vertex array does not remember the GL_ARRAY_BUFFER binding, and glBufferData writes to
    // whichever buffer is bound there.
    glBindBuffer(GL_ARRAY_BUFFER, _rectBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_rects.size() * sizeof(RectVertex)), _rects.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_rects.size()));
    _rects.clear();
}

void GlScreenPass::AddTexture(GLuint texture, const Rect& rect, glm::vec4 tint,
                              const std::optional<Rect>& clip) {
    if (rect.Width() <= 0.0f || rect.Height() <= 0.0f) {
        return;
    }
    const Rect shown = clip ? rect.Intersect(*clip) : rect;
    if (shown.IsEmpty()) {
        return;
    }
    FlushRects();
    // The waiting quads must be drawn before _quadTexture changes, because FlushTextures binds
    // that one texture for the whole batch.
    if (texture != _quadTexture) {
        FlushTextures();
        _quadTexture = texture;
    }
    // Texture rows run from the top down, screen y runs up.
    const auto corner = [&](float x, float y) {
        // Measured against the whole rectangle, so a clip crops the picture instead of squeezing
        // it: with x from 10 to 110 and a clip starting at 60, u starts at 0.5. The size check
        // above keeps the divisors above zero.
        const float u = (x - rect.min.x) / rect.Width();
        const float v = (rect.max.y - y) / rect.Height();
        return TextureVertex{{x, y}, {u, v}, tint};
    };
    const glm::vec2 a = shown.min;
    const glm::vec2 b = shown.max;
    _quads.insert(_quads.end(), {corner(a.x, a.y), corner(b.x, a.y), corner(b.x, b.y), corner(a.x, a.y),
                                 corner(b.x, b.y), corner(a.x, b.y)});
}

void GlScreenPass::FlushTextures() {
    if (_quads.empty()) {
        return;
    }
    _textureProgram->Use();
    glUniformMatrix4fv(_textureProjection, 1, GL_FALSE, glm::value_ptr(_projection));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _quadTexture);
    glBindVertexArray(_textureArray);
    glBindBuffer(GL_ARRAY_BUFFER, _textureBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quads.size() * sizeof(TextureVertex)),
                 _quads.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_quads.size()));
    _quads.clear();
}

void GlScreenPass::Finish() {
    FlushRects();
    FlushTextures();
    glBindVertexArray(0);
    // With depth writes off, glClear would leave the depth buffer untouched too. The depth test
    // stays disabled and blending enabled for whoever draws next.
    glDepthMask(GL_TRUE);
}

}  // namespace Tollmere::Platform
