/*
 * Draws a frame's particles with one instanced call: a fixed quad of six corners is repeated per
 * particle, and the vertex shader turns it to face the camera. Begin empties the list, Add filters
 * and appends, and Draw uploads and draws without emptying it. Draw changes the depth mask and
 * sets it back before it returns.
 */
#include "Platform/Render/GL/GlParticlePass.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace Tollmere::Platform {

namespace {

// Corners run from -0.5 to 0.5, so the size is the full width: with unit camera axes, a particle
// of size 2 reaches 1 unit to either side of its centre. Doubling the corner gives -1 to 1 for the
// fragment shader's circle.
const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColour;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vec3 world = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPositionSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
    vCorner = aCorner * 2.0;
    vColour = iColour;
}
)";

// The circle of radius 1 touches the quad's sides; a quad corner at (1, 1) lies about 1.41 from
// the centre and is discarded.
const char* kFragmentSource = R"(#version 330 core
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float distance = length(vCorner);
    if (distance > 1.0) discard;
    fragColour = vec4(vColour.rgb, vColour.a * smoothstep(1.0, 0.7, distance));
}
)";

}  // namespace

std::unique_ptr<GlParticlePass> GlParticlePass::Create(std::string& error) {
    std::unique_ptr<GlParticlePass> pass(new GlParticlePass());
    pass->_program = GlProgram::Build("particle", kVertexSource, kFragmentSource, error);
    if (!pass->_program) {
        return nullptr;
    }
    pass->_viewProjection = pass->_program->Uniform("uViewProjection");
    pass->_right = pass->_program->Uniform("uRight");
    pass->_up = pass->_program->Uniform("uUp");

    // Two triangles of a quad one unit across, centred on the particle.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &pass->_vertexArray);
    glGenBuffers(1, &pass->_cornerBuffer);
    glGenBuffers(1, &pass->_instanceBuffer);
    glBindVertexArray(pass->_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, pass->_cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, pass->_instanceBuffer);
    glEnableVertexAttribArray(1);
    // Reads four floats starting at position, so size must directly follow position in Instance to
    // arrive as the w component.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, position)));
    // A divisor of 1 moves on once per particle, while the corner attribute keeps the default and
    // moves on per vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, colour)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return pass;
}

GlParticlePass::~GlParticlePass() {
    glDeleteBuffers(1, &_cornerBuffer);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlParticlePass::Add(const std::vector<Particle>& particles) {
    for (const Particle& particle : particles) {
        // Particles with no size or no opacity would show nothing, so they are neither uploaded
        // nor included in ParticleCount.
        if (particle.size > 0.0f && particle.colour.w > 0.0f) {
            _particles.push_back(Instance{particle.position, particle.size, particle.colour});
        }
    }
}

void GlParticlePass::Draw(const glm::mat4& viewProjection, glm::vec3 cameraRight, glm::vec3 cameraUp) {
    if (_particles.empty()) {
        return;
    }
    _program->Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_right, 1, glm::value_ptr(cameraRight));
    glUniform3fv(_up, 1, glm::value_ptr(cameraUp));
    glEnable(GL_DEPTH_TEST);
    // Particles are still hidden by nearer things already in the depth buffer, but do not hide one
    // another where they overlap.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particles.size() * sizeof(Instance)),
                 _particles.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(_particles.size()));
    glBindVertexArray(0);
    // Clearing the depth buffer obeys this mask too, so leaving it off would make a later clear do
    // nothing.
    glDepthMask(GL_TRUE);
}

}  // namespace Tollmere::Platform
