#pragma once

#include "Platform/Render/GL/GlApi.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Render/GL/GlProgram.h"
#include "Platform/Render/ParticleEffect.h"

namespace Tollmere::Platform {

// Draws the particles of playing effects as soft round camera-facing quads of their world size,
// blended over the scene without writing depth.
class GlParticlePass {
public:
    static std::unique_ptr<GlParticlePass> Create(std::string& error);
    ~GlParticlePass();
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    void Begin() { _particles.clear(); }
    void Add(const std::vector<Particle>& particles);
    void Draw(const glm::mat4& viewProjection, glm::vec3 cameraRight, glm::vec3 cameraUp);

    std::size_t ParticleCount() const { return _particles.size(); }

private:
    struct Instance {
        glm::vec3 position;
        float size;
        glm::vec4 colour;
    };

    GlParticlePass() = default;

    std::unique_ptr<GlProgram> _program;
    GLint _viewProjection = -1;
    GLint _right = -1;
    GLint _up = -1;
    GLuint _vertexArray = 0;
    GLuint _cornerBuffer = 0;
    GLuint _instanceBuffer = 0;
    std::vector<Instance> _particles;
};

}  // namespace Tollmere::Platform
