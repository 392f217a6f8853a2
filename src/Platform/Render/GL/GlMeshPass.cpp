#include "Platform/Render/GL/GlMeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Platform/Render/GL/MeshGeometry.h"

namespace Tollmere::Platform {

namespace {

const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColour;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColour;
void main() {
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColour = iColour;
}
)";

const char* kFragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec4 vColour;
uniform vec3 uTowardsLight;
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uTowardsLight), 0.0);
    // Brighter from the sky than from the ground: faces that point away from the light still
    // read as their colour.
    float ambient = mix(0.38, 0.55, 0.5 + 0.5 * n.y);
    fragColour = vec4(vColour.rgb * min(ambient + 0.6 * diffuse, 1.15), vColour.a);
}
)";

// Capsule meshes depend on their proportion; proportions are rounded to eighths so that a
// scene of similar capsules shares a handful of meshes.
constexpr int kCapsuleKeyBase = 100;
constexpr float kCapsuleSteps = 8.0f;

}  // namespace

std::unique_ptr<GlMeshPass> GlMeshPass::Create(std::string& error) {
    std::unique_ptr<GlMeshPass> pass(new GlMeshPass());
    pass->_program = GlProgram::Build("mesh", kVertexSource, kFragmentSource, error);
    if (!pass->_program) {
        return nullptr;
    }
    pass->_viewProjection = pass->_program->Uniform("uViewProjection");
    pass->_towardsLight = pass->_program->Uniform("uTowardsLight");
    return pass;
}

GlMeshPass::~GlMeshPass() {
    for (auto& [key, geometry] : _geometries) {
        glDeleteBuffers(1, &geometry.vertexBuffer);
        glDeleteBuffers(1, &geometry.instanceBuffer);
        glDeleteVertexArrays(1, &geometry.vertexArray);
    }
}

GlMeshPass::Geometry& GlMeshPass::GeometryFor(MeshShape shape, glm::vec3 size) {
    int key = static_cast<int>(shape);
    float capsuleProportion = 1.0f;
    if (shape == MeshShape::Capsule) {
        const float width = std::max(std::max(size.x, size.z), 1e-4f);
        capsuleProportion = std::round(std::clamp(size.y / width, 1.0f, 8.0f) * kCapsuleSteps) / kCapsuleSteps;
        key = kCapsuleKeyBase + static_cast<int>(capsuleProportion * kCapsuleSteps);
    }
    auto found = _geometries.find(key);
    if (found != _geometries.end()) {
        return found->second;
    }

    std::vector<MeshVertex> vertices;
    switch (shape) {
        case MeshShape::Box: vertices = MeshGeometry::Box(); break;
        case MeshShape::Cylinder: vertices = MeshGeometry::Cylinder(); break;
        case MeshShape::Sphere: vertices = MeshGeometry::Sphere(); break;
        case MeshShape::Capsule: vertices = MeshGeometry::Capsule(capsuleProportion); break;
    }

    Geometry& geometry = _geometries[key];
    geometry.vertexCount = static_cast<GLsizei>(vertices.size());
    glGenVertexArrays(1, &geometry.vertexArray);
    glGenBuffers(1, &geometry.vertexBuffer);
    glGenBuffers(1, &geometry.instanceBuffer);
    glBindVertexArray(geometry.vertexArray);

    glBindBuffer(GL_ARRAY_BUFFER, geometry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));

    glBindBuffer(GL_ARRAY_BUFFER, geometry.instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offsetof(Instance, model) + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(2 + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(6 + column);
        glVertexAttribPointer(
            6 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<const void*>(offsetof(Instance, normalColumns) + column * sizeof(glm::vec3)));
        glVertexAttribDivisor(6 + column, 1);
    }
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, colour)));
    glVertexAttribDivisor(9, 1);
    glBindVertexArray(0);
    return geometry;
}

void GlMeshPass::Begin() {
    for (auto& [key, geometry] : _geometries) {
        geometry.opaque.clear();
        geometry.translucent.clear();
    }
    _instanceCount = 0;
}

void GlMeshPass::Add(MeshShape shape, glm::vec3 size, const glm::mat4& model, glm::vec4 colour) {
    const glm::mat3 linear(model);
    if (std::abs(glm::determinant(linear)) < 1e-12f) {
        return;  // scaled to nothing: nothing to see, and no normal matrix to take
    }
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    Instance instance{model, {normalMatrix[0], normalMatrix[1], normalMatrix[2]}, colour};
    Geometry& geometry = GeometryFor(shape, size);
    (colour.w < 0.999f ? geometry.translucent : geometry.opaque).push_back(instance);
    ++_instanceCount;
}

void GlMeshPass::DrawInstances(Geometry& geometry, const std::vector<Instance>& instances) {
    if (instances.empty()) {
        return;
    }
    glBindVertexArray(geometry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, geometry.instanceBuffer);
    // Orphaning the old storage lets the driver keep drawing from it while this frame's fills.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                    instances.data());
    glDrawArraysInstanced(GL_TRIANGLES, 0, geometry.vertexCount, static_cast<GLsizei>(instances.size()));
}

void GlMeshPass::Draw(const glm::mat4& viewProjection, glm::vec3 towardsLight) {
    _program->Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_towardsLight, 1, glm::value_ptr(glm::normalize(towardsLight)));

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (auto& [key, geometry] : _geometries) {
        DrawInstances(geometry, geometry.opaque);
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (auto& [key, geometry] : _geometries) {
        DrawInstances(geometry, geometry.translucent);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace Tollmere::Platform
