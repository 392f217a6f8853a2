#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace Tollmere::Platform {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Multiplies the shape's colour alpha: only the soft shadow disc fades.
    float opacity = 1.0f;
};

// Procedural low-poly shapes as triangle lists (three vertices a triangle, counter-clockwise seen
// from outside), each filling the cube from -0.5 to 0.5 on every axis so that a renderer's size
// scales it to its extent. Round shapes stand upright along Y. Normals are per vertex on the
// round sides and per face on the flat ones, which keeps the clean faceted look.
namespace MeshGeometry {

std::vector<MeshVertex> Box();
std::vector<MeshVertex> Cylinder(int segments = 16);
std::vector<MeshVertex> Sphere(int segments = 16, int rings = 10);
// A capsule whose height is `heightOverWidth` times its width: the caps stay round however the
// capsule is stretched, so each proportion gets its own mesh. Below 1 it is a sphere.
std::vector<MeshVertex> Capsule(float heightOverWidth, int segments = 16, int capRings = 5);
// A flat disc of diameter 1 in the x-z plane at y = 0, facing up: fully opaque at its centre,
// still nearly so halfway out, and fading to nothing at its rim, which gives a blob shadow a
// soft edge without a texture. It and Disc are the shapes that are not closed.
std::vector<MeshVertex> ShadowDisc(int segments = 16);
// The same disc without the fade: a flat round face, opaque all over.
std::vector<MeshVertex> Disc(int segments = 16);

}  // namespace MeshGeometry

}  // namespace Tollmere::Platform
