/*
 * Turns line renderers into coloured world-space triangles on the CPU and paints them with a
 * pass-through shader. Add appends to one vertex list in the order of the calls, and Draw uploads
 * that list whole, with the view-projection matrix as the only uniform. Create, Draw and the
 * destructor need a current GL context; Add only fills memory.
 */
#include "Platform/Render/GL/GlLinePass.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "Platform/Render/GL/LineRibbon.h"

namespace Tollmere::Platform {

namespace {

const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColour = aColour;
}
)";

const char* kFragmentSource = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

// A dark wood brown that a sleeper's train colour is mixed with.
constexpr glm::vec3 kSleeperWood{0.22f, 0.16f, 0.12f};

}  // namespace

// A failed build returns before any GL object is generated; the destructor then deletes name 0,
// which GL ignores.
std::unique_ptr<GlLinePass> GlLinePass::Create(std::string& error) {
    std::unique_ptr<GlLinePass> pass(new GlLinePass());
    pass->_program = GlProgram::Build("line", kVertexSource, kFragmentSource, error);
    if (!pass->_program) {
        return nullptr;
    }
    pass->_viewProjection = pass->_program->Uniform("uViewProjection");
    glGenVertexArrays(1, &pass->_vertexArray);
    glGenBuffers(1, &pass->_buffer);
    glBindVertexArray(pass->_vertexArray);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this one has to
    // be bound before both attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, pass->_buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);
    return pass;
}

GlLinePass::~GlLinePass() {
    glDeleteBuffers(1, &_buffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlLinePass::Add(const LineRenderer& line) {
    const auto append = [this](const std::vector<glm::vec3>& triangles, glm::vec4 colour) {
        for (const glm::vec3& point : triangles) {
            _vertices.push_back(Vertex{point, colour});
        }
    };
    if (line.style == LineStyle::Ribbon) {
        // Still holds the previous ribbon's triangles; clearing drops them but keeps the room.
        _scratch.clear();
        AppendRibbon(line.Positions(), line.width, kLift, _scratch);
        append(_scratch, line.colour);
        return;
    }
    _track.sleepers.clear();
    _track.rails.clear();
    AppendTrack(line.Positions(), line.width, kLift, line.sleeperSpacing, _track);
    // Sleepers first, so that where a sharp bend lays them over the rails the rails stay on top.
    append(_track.sleepers, SleeperColour(line.colour));
    append(_track.rails, line.colour);
}

glm::vec4 GlLinePass::SleeperColour(glm::vec4 colour) {
    // White comes out near (0.57, 0.54, 0.52): 0.45 of the line's colour plus 0.55 of the wood.
    // Alpha is kept, so sleepers are as see-through as their rails.
    return {glm::mix(glm::vec3(colour), kSleeperWood, 0.55f), colour.w};
}

void GlLinePass::Draw(const glm::mat4& viewProjection) {
    if (_vertices.empty()) {
        return;
    }
    _program->Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBindVertexArray(_vertexArray);
    // Binding the vertex array does not restore the GL_ARRAY_BUFFER binding, which the upload
    // below writes through.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
}

}  // namespace Tollmere::Platform
