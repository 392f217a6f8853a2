#pragma once

#include "Platform/Render/GL/GlApi.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Render/GL/GlProgram.h"
#include "Platform/Render/GL/MeshGeometry.h"
#include "Platform/Render/MeshRenderer.h"

namespace Tollmere::Platform {

// Draws the frame's mesh renderers lit by one directional light and a sky/ground ambient.
//
// The shapes are placed in the world on the CPU and the whole frame goes out as one indexed
// draw for the opaque shapes and one for the translucent ones (blended, without depth writes).
// A software rasteriser pays per draw and per instance far more than for the few thousand
// vertex transforms this takes, and a GPU does not mind either way. Most shapes stand still from
// frame to frame: one added again with the same inputs, in the same place in the order, takes its
// placed vertices from the last frame instead of placing them again (which is most of a level
// frame's own time in a browser).
class GlMeshPass {
public:
    static std::unique_ptr<GlMeshPass> Create(std::string& error);
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    void Begin();
    // `model` maps the unit shape to the world: the object's matrix times offset and size.
    // `pixelRadius`, about how large the shape shows, picks how finely round shapes are cut: a
    // passenger a few pixels high needs no more than a hexagon.
    void Add(MeshShape shape, glm::vec3 size, const glm::mat4& model, glm::vec4 colour, float pixelRadius);
    void Draw(const glm::mat4& viewProjection, glm::vec3 towardsLight);

    // Blended shapes (IsBlended) are drawn after the opaque ones, in the order they were added.
    std::size_t ShapeCount() const { return _shapeCount; }

private:
    // Indexed, so that each shared corner is placed and shaded once.
    struct Geometry {
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    struct WorldVertex {
        glm::vec3 position;
        glm::vec3 normal;
        std::uint32_t colour;  // RGBA bytes
    };
    struct Batch {
        std::vector<WorldVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    // What decides a shape's placed vertices, compared byte for byte (no padding: all 4-byte).
    struct Inputs {
        glm::mat4 model;
        glm::vec3 size;
        glm::vec4 colour;
        MeshShape shape;
        int detail;
    };
    static_assert(sizeof(Inputs) == sizeof(float) * (16 + 3 + 4) + sizeof(MeshShape) + sizeof(int));
    // One Add of a frame: its inputs, whether it drew anything, and where its vertices went.
    struct Placed {
        Inputs inputs;
        bool drawn;
        bool mirrored;
        bool translucent;
        std::uint32_t first;
    };

    GlMeshPass() = default;
    const Geometry& GeometryFor(MeshShape shape, glm::vec3 size, int detail);
    void DrawBatch(const Batch& batch);

    std::unique_ptr<GlProgram> _program;
    GLint _viewProjection = -1;
    GLint _towardsLight = -1;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    std::map<int, Geometry> _geometries;
    Batch _opaque;
    Batch _translucent;
    std::size_t _shapeCount = 0;
    // The adds since Begin, and those of the pass before with the vertices they placed.
    std::vector<Placed> _placed;
    std::vector<Placed> _placedBefore;
    std::vector<WorldVertex> _opaqueBefore;
    std::vector<WorldVertex> _translucentBefore;
};

}  // namespace Tollmere::Platform
