#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Render/GL/GlProgram.h"
#include "Platform/Render/MeshRenderer.h"

namespace Tollmere::Platform {

// Draws the frame's mesh renderers: every shape's instances in one instanced draw, lit by one
// directional light and a sky/ground ambient. Opaque shapes first, then translucent ones with
// blending and without depth writes.
class GlMeshPass {
public:
    static std::unique_ptr<GlMeshPass> Create(std::string& error);
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    void Begin();
    // `model` maps the unit shape to the world: the object's matrix times offset and size.
    void Add(MeshShape shape, glm::vec3 size, const glm::mat4& model, glm::vec4 colour);
    void Draw(const glm::mat4& viewProjection, glm::vec3 towardsLight);

    std::size_t InstanceCount() const { return _instanceCount; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec3 normalColumns[3];
        glm::vec4 colour;
    };
    struct Geometry {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint instanceBuffer = 0;
        GLsizei vertexCount = 0;
        std::vector<Instance> opaque;
        std::vector<Instance> translucent;
    };

    GlMeshPass() = default;
    Geometry& GeometryFor(MeshShape shape, glm::vec3 size);
    void DrawInstances(Geometry& geometry, const std::vector<Instance>& instances);

    std::unique_ptr<GlProgram> _program;
    GLint _viewProjection = -1;
    GLint _towardsLight = -1;
    std::map<int, Geometry> _geometries;
    std::size_t _instanceCount = 0;
};

}  // namespace Tollmere::Platform
