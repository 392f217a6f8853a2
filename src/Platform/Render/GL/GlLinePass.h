/*
 * Gathers a frame's lines and paints them in a fixed order of calls: Begin, Add for each line,
 * then Draw. Draw leaves the vertex list as it is, so without Begin the last frame's lines would
 * be painted again. The lists outlive the frame to reuse their room.
 */
#pragma once

#include "Platform/Render/GL/GlApi.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Render/GL/GlProgram.h"
#include "Platform/Render/GL/LineRibbon.h"
#include "Platform/Render/LineRenderer.h"

namespace Tollmere::Platform {

// Draws the frame's line renderers as flat ribbons or tracks in their colour, all in one draw.
class GlLinePass {
public:
    static std::unique_ptr<GlLinePass> Create(std::string& error);
    ~GlLinePass();
    // The destructor deletes the GL names, so a copy would delete them a second time.
    GlLinePass(const GlLinePass&) = delete;
    GlLinePass& operator=(const GlLinePass&) = delete;

    void Begin() { _vertices.clear(); }
    void Add(const LineRenderer& line);
    void Draw(const glm::mat4& viewProjection);

    static constexpr float kLift = LineRenderer::kLift;
    static glm::vec4 SleeperColour(glm::vec4 colour);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 colour;
    };

    GlLinePass() = default;

    std::unique_ptr<GlProgram> _program;
    GLint _viewProjection = -1;
    GLuint _vertexArray = 0;
    GLuint _buffer = 0;
    std::vector<Vertex> _vertices;
    std::vector<glm::vec3> _scratch;
    TrackTriangles _track;
};

}  // namespace Tollmere::Platform
