/*
 * Gathers a frame's lines as coloured triangles on the CPU and draws them in one call. Begin
 * empties the list, Add appends one line's ribbon, and Draw uploads whatever has gathered. Draw
 * does not empty the list, so without Begin the next frame would show the old lines again.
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

}  // namespace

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
    glBindBuffer(GL_ARRAY_BUFFER, pass->_buffer);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this call, so the buffer has to be bound
    // before the attribute is described.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);
    return pass;
}

// Needs the GL context current. Names still zero, as after a failed program build, are ignored by
// GL.
GlLinePass::~GlLinePass() {
    glDeleteBuffers(1, &_buffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlLinePass::Add(const std::vector<glm::vec3>& positions, float width, glm::vec4 colour) {
    // Emptied for each line, keeping its capacity, so that only this line's points get this
    // colour.
    _scratch.clear();
    AppendRibbon(positions, width, kLift, _scratch);
    for (const glm::vec3& point : _scratch) {
        _vertices.push_back(Vertex{point, colour});
    }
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
    // Binding the vertex array does not restore the array buffer binding, and the upload below
    // goes to whichever buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
}

}  // namespace Tollmere::Platform
