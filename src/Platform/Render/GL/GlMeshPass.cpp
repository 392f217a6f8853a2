#include "Platform/Render/GL/GlMeshPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Tollmere::Platform {

namespace {

// Lit per vertex: the faceted low-poly shapes look the same as with per-pixel light, and the
// fragment work, which dominates on a software rasteriser, shrinks to a copy.
const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uTowardsLight;
out vec4 vColour;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vec3 n = normalize(aNormal);
    float diffuse = max(dot(n, uTowardsLight), 0.0);
    // Brighter from the sky than from the ground: faces that point away from the light still
    // read as their colour.
    float ambient = mix(0.38, 0.55, 0.5 + 0.5 * n.y);
    vColour = vec4(aColour.rgb * min(ambient + 0.6 * diffuse, 1.15), aColour.a);
}
)";

const char* kFragmentSource = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

// Capsule meshes depend on their proportion; proportions are rounded to eighths so that a
// scene of similar capsules shares a handful of meshes.
constexpr int kCapsuleKeyBase = 100;
constexpr float kCapsuleSteps = 8.0f;
// How finely round shapes are cut, from small on the screen to large: segments around, and
// rings from pole to pole. Even the finest keeps the clean low-poly look.
struct Detail {
    float upToPixelRadius;
    int segments;
    int rings;
};
constexpr std::array<Detail, 3> kDetails = {{{8.0f, 6, 4}, {24.0f, 8, 6}, {1e30f, 12, 8}}};
constexpr int kDetailKeys = 1000;

std::uint32_t PackColour(glm::vec4 colour) {
    const glm::vec4 bytes = glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f);
    return static_cast<std::uint32_t>(bytes.x) | static_cast<std::uint32_t>(bytes.y) << 8 |
           static_cast<std::uint32_t>(bytes.z) << 16 | static_cast<std::uint32_t>(bytes.w) << 24;
}

}  // namespace

std::unique_ptr<GlMeshPass> GlMeshPass::Create(std::string& error) {
    std::unique_ptr<GlMeshPass> pass(new GlMeshPass());
    pass->_program = GlProgram::Build("mesh", kVertexSource, kFragmentSource, error);
    if (!pass->_program) {
        return nullptr;
    }
    pass->_viewProjection = pass->_program->Uniform("uViewProjection");
    pass->_towardsLight = pass->_program->Uniform("uTowardsLight");

    glGenVertexArrays(1, &pass->_vertexArray);
    glGenBuffers(1, &pass->_vertexBuffer);
    glGenBuffers(1, &pass->_indexBuffer);
    glBindVertexArray(pass->_vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass->_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, pass->_vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                          reinterpret_cast<const void*>(offsetof(WorldVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                          reinterpret_cast<const void*>(offsetof(WorldVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(WorldVertex),
                          reinterpret_cast<const void*>(offsetof(WorldVertex, colour)));
    glBindVertexArray(0);
    return pass;
}

GlMeshPass::~GlMeshPass() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

const GlMeshPass::Geometry& GlMeshPass::GeometryFor(MeshShape shape, glm::vec3 size, int detail) {
    int key = static_cast<int>(shape);
    float capsuleProportion = 1.0f;
    if (shape == MeshShape::Capsule) {
        const float width = std::max(std::max(std::abs(size.x), std::abs(size.z)), 1e-4f);
        capsuleProportion =
            std::round(std::clamp(std::abs(size.y) / width, 1.0f, 8.0f) * kCapsuleSteps) / kCapsuleSteps;
        key = kCapsuleKeyBase + static_cast<int>(capsuleProportion * kCapsuleSteps);
    }
    if (shape != MeshShape::Box) {
        key += detail * kDetailKeys;
    }
    if (auto found = _geometries.find(key); found != _geometries.end()) {
        return found->second;
    }

    std::vector<MeshVertex> triangles;
    switch (shape) {
        case MeshShape::Box:
            triangles = MeshGeometry::Box();
            break;
        case MeshShape::Cylinder:
            triangles = MeshGeometry::Cylinder(kDetails[detail].segments);
            break;
        case MeshShape::Sphere:
            triangles = MeshGeometry::Sphere(kDetails[detail].segments, kDetails[detail].rings);
            break;
        case MeshShape::Capsule:
            triangles = MeshGeometry::Capsule(capsuleProportion, kDetails[detail].segments,
                                              kDetails[detail].rings / 2);
            break;
        case MeshShape::Shadow:
            triangles = MeshGeometry::ShadowDisc(kDetails[detail].segments + 2);
            break;
        case MeshShape::Disc:
            triangles = MeshGeometry::Disc(kDetails[detail].segments + 2);
            break;
    }
    Geometry& geometry = _geometries[key];
    std::map<std::array<float, 7>, std::uint32_t> seen;
    for (const MeshVertex& vertex : triangles) {
        const std::array<float, 7> corner{vertex.position.x, vertex.position.y, vertex.position.z,
                                          vertex.normal.x,   vertex.normal.y,   vertex.normal.z,
                                          vertex.opacity};
        auto [found, added] = seen.try_emplace(corner, static_cast<std::uint32_t>(geometry.vertices.size()));
        if (added) {
            geometry.vertices.push_back(vertex);
        }
        geometry.indices.push_back(found->second);
    }
    return geometry;
}

void GlMeshPass::Begin() {
    std::swap(_opaque.vertices, _opaqueBefore);
    std::swap(_translucent.vertices, _translucentBefore);
    std::swap(_placed, _placedBefore);
    _opaque.vertices.clear();
    _opaque.indices.clear();
    _translucent.vertices.clear();
    _translucent.indices.clear();
    _placed.clear();
    _shapeCount = 0;
}

void GlMeshPass::Add(MeshShape shape, glm::vec3 size, const glm::mat4& model, glm::vec4 colour,
                     float pixelRadius) {
    std::size_t detail = 0;
    while (detail + 1 < kDetails.size() && pixelRadius > kDetails[detail].upToPixelRadius) {
        ++detail;
    }
    Placed placed;
    placed.inputs = Inputs{model, size, colour, shape, static_cast<int>(detail)};
    const std::size_t order = _placed.size();
    const Placed* before =
        order < _placedBefore.size() &&
                std::memcmp(&_placedBefore[order].inputs, &placed.inputs, sizeof(placed.inputs)) == 0
            ? &_placedBefore[order]
            : nullptr;
    const glm::mat3 linear(model);
    const float determinant = before ? 0.0f : glm::determinant(linear);
    // Scaled to nothing or fully transparent: nothing to see.
    placed.drawn = before ? before->drawn : std::abs(determinant) >= 1e-12f && colour.w > 0.0f;
    placed.mirrored = before ? before->mirrored : determinant < 0.0f;
    placed.translucent = IsBlended(shape, colour);
    const Geometry* geometry = placed.drawn ? &GeometryFor(shape, size, static_cast<int>(detail)) : nullptr;
    Batch& batch = placed.translucent ? _translucent : _opaque;
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    placed.first = base;
    _placed.push_back(placed);
    if (!geometry) {
        return;
    }
    if (before) {
        const std::vector<WorldVertex>& from = placed.translucent ? _translucentBefore : _opaqueBefore;
        const auto start = from.begin() + static_cast<std::ptrdiff_t>(before->first);
        batch.vertices.insert(batch.vertices.end(), start,
                              start + static_cast<std::ptrdiff_t>(geometry->vertices.size()));
    } else {
        const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
        const std::uint32_t packed = PackColour(colour);
        for (const MeshVertex& vertex : geometry->vertices) {
            const std::uint32_t shaded =
                vertex.opacity == 1.0f ? packed : PackColour({glm::vec3(colour), colour.w * vertex.opacity});
            batch.vertices.push_back(WorldVertex{glm::vec3(model * glm::vec4(vertex.position, 1.0f)),
                                                 glm::normalize(normalMatrix * vertex.normal), shaded});
        }
    }
    // A mirroring transform (a negative size) turns the winding inside out; swapping two corners
    // of each triangle turns it back, so the outward faces stay the ones the culling keeps.
    const bool mirrored = placed.mirrored;
    for (std::size_t i = 0; i + 2 < geometry->indices.size(); i += 3) {
        batch.indices.push_back(base + geometry->indices[i]);
        batch.indices.push_back(base + geometry->indices[mirrored ? i + 2 : i + 1]);
        batch.indices.push_back(base + geometry->indices[mirrored ? i + 1 : i + 2]);
    }
    ++_shapeCount;
}

void GlMeshPass::DrawBatch(const Batch& batch) {
    if (batch.indices.empty()) {
        return;
    }
    // Fresh storage each time: the driver may still be drawing from last frame's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(WorldVertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.indices.size() * sizeof(std::uint32_t)), batch.indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
}

void GlMeshPass::Draw(const glm::mat4& viewProjection, glm::vec3 towardsLight) {
    _program->Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_towardsLight, 1, glm::value_ptr(glm::normalize(towardsLight)));
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Every shape is closed and wound outwards, so an opaque one's far side is always hidden
    // behind its near side: culling it halves the fragments, the bulk of a software
    // rasteriser's frame. Translucent shapes keep both sides, their far side shows through.
    // A left-handed camera turns outward windings clockwise on the screen, so which side GL
    // calls the back follows the handedness of the view.
    glCullFace(glm::determinant(viewProjection) < 0.0f ? GL_BACK : GL_FRONT);
    glEnable(GL_CULL_FACE);
    DrawBatch(_opaque);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawBatch(_translucent);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace Tollmere::Platform
