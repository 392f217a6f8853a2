#include "Content/LevelPieceLooks.h"

#include "Content/LevelMeshes.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace Tollmere::Content {

using Platform::MeshPart;
using Platform::MeshRenderer;
using Platform::MeshShape;

namespace {

// Above the surface it falls on, so that the depth test keeps it there.
constexpr float kShadowLift = 0.015f;
constexpr glm::vec4 kIron{0.2f, 0.2f, 0.23f, 1.0f};
constexpr glm::vec4 kSkin{0.98f, 0.84f, 0.7f, 1.0f};
constexpr glm::vec4 kPlaceMark{0.95f, 0.95f, 0.92f, 1.0f};
constexpr glm::vec4 kLampLight{1.0f, 0.9f, 0.6f, 1.0f};
constexpr glm::vec4 kBrick{0.66f, 0.36f, 0.28f, 1.0f};
constexpr glm::vec4 kCoping{0.82f, 0.8f, 0.76f, 1.0f};
constexpr glm::vec4 kRock{0.56f, 0.55f, 0.52f, 1.0f};
// A flat mark lies this far above the surface it marks, so that the depth test keeps it on top.
constexpr float kMarkLift = 0.008f;
// Cylinders stand along +y; this lays one along +z.
const glm::quat kLyingAlongZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));

glm::vec4 Shade(glm::vec4 colour, float factor) {
    return {glm::vec3(colour) * factor, colour.w};
}

// A part whose centre is `centre` in the piece's space as it plays (before the drawing's drop).
void Add(MeshRenderer& mesh, const LevelSceneValues& values, MeshShape shape, glm::vec3 size,
         glm::vec3 centre, glm::vec4 colour, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    mesh.parts.push_back(
        MeshPart{shape, size, centre - glm::vec3(0.0f, values.meshDrop, 0.0f), rotation, colour});
}

void AddShadow(MeshRenderer& mesh, const LevelSceneValues& values, glm::vec2 footprint, float standingOn) {
    AddSoftShadow(mesh, footprint, standingOn + kShadowLift - values.meshDrop);
}

// A dark disc behind a number, a shade of the piece's colour.
void AddRoundel(MeshRenderer& mesh, const LevelSceneValues& values, float diameter, float top,
                glm::vec4 colour) {
    Add(mesh, values, MeshShape::Disc, {diameter, 0.0f, diameter}, {0.0f, top + kMarkLift, 0.0f},
        Shade(colour, 0.62f));
}

// Four low bars along the edges of a top `size` wide and deep, `height` tall, `thickness` in.
void AddRim(MeshRenderer& mesh, const LevelSceneValues& values, glm::vec2 size, float top, float height,
            float thickness, glm::vec4 colour) {
    const float y = top + height * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        Add(mesh, values, MeshShape::Box, {thickness, height, size.y},
            {side * (size.x - thickness) * 0.5f, y, 0.0f}, colour);
        Add(mesh, values, MeshShape::Box, {size.x - 2.0f * thickness, height, thickness},
            {0.0f, y, side * (size.y - thickness) * 0.5f}, colour);
    }
}

}  // namespace

void DressLocomotive(MeshRenderer& mesh, const LevelSceneValues& values, glm::vec3 size, float bottom,
                     glm::vec4 colour) {
    const float chassis = size.y * 0.22f;
    const float deck = bottom + chassis;
    const float halfLength = size.z * 0.5f;
    // The cab takes the back third and carries the number, so the boiler and its nose in front
    // stay in sight; the boiler fills what is left of the height.
    const float cabHeight = size.y - chassis;
    const float cabLength = size.z * 0.36f;
    const float cabCentre = -halfLength + cabLength * 0.5f;
    SetBoardShape(mesh, values, MeshShape::Box, {size.x * 0.94f, cabHeight, cabLength}, deck, colour);
    mesh.offset.z = cabCentre;
    Add(mesh, values, MeshShape::Box, {size.x * 1.04f, size.y * 0.08f, cabLength * 1.2f},
        {0.0f, deck + cabHeight + size.y * 0.04f, cabCentre}, Shade(colour, 0.6f));
    Add(mesh, values, MeshShape::Box, {size.x * 0.9f, chassis, size.z}, {0.0f, bottom + chassis * 0.5f, 0.0f},
        kIron);
    const float boiler = std::min(size.x * 0.66f, size.y - chassis);
    const float boilerLength = size.z - cabLength - size.z * 0.05f;
    const float boilerCentre = halfLength - boilerLength * 0.5f - size.z * 0.05f;
    Add(mesh, values, MeshShape::Cylinder, {boiler, boilerLength, boiler},
        {0.0f, deck + boiler * 0.5f, boilerCentre}, colour, kLyingAlongZ);
    const float noseLength = size.z * 0.07f;
    Add(mesh, values, MeshShape::Cylinder, {boiler * 0.96f, noseLength, boiler * 0.96f},
        {0.0f, deck + boiler * 0.5f, boilerCentre + (boilerLength + noseLength) * 0.5f}, kIron, kLyingAlongZ);
    const float chimney = boiler * 0.34f;
    Add(mesh, values, MeshShape::Cylinder, {chimney, chimney * 1.3f, chimney},
        {0.0f, deck + boiler + chimney * 0.4f, boilerCentre + boilerLength * 0.3f}, kIron);
    AddShadow(mesh, values, {size.x * 1.35f, size.z * 1.25f}, 0.0f);
}

void DressWagon(MeshRenderer& mesh, const LevelSceneValues& values, glm::vec3 size, float bottom,
                glm::vec4 colour, const std::vector<glm::vec3>& seats) {
    SetBoardShape(mesh, values, MeshShape::Box, size, bottom, Lighter(colour));
    const float top = bottom + size.y;
    AddRim(mesh, values, {size.x, size.z}, top, size.y * 0.12f, size.x * 0.09f, Shade(colour, 0.8f));
    for (const glm::vec3& seat : seats) {
        Add(mesh, values, MeshShape::Disc, {0.22f, 0.0f, 0.22f}, {seat.x, seat.y + kMarkLift, seat.z}, kIron);
    }
    AddShadow(mesh, values, {size.x * 1.35f, size.z * 1.25f}, 0.0f);
}

void DressStop(MeshRenderer& mesh, const LevelSceneValues& values, glm::vec3 size, glm::vec4 colour) {
    SetBoardShape(mesh, values, MeshShape::Box, size, 0.0f, Lighter(colour));
    AddRim(mesh, values, {size.x, size.z}, size.y, 0.05f, 0.1f, colour);
    AddRoundel(mesh, values, std::min(size.x, size.z) * 0.36f, size.y, colour);
}

void DressEndStop(MeshRenderer& mesh, const LevelSceneValues& values, glm::vec3 size, glm::vec4 colour,
                  const std::vector<glm::vec2>& places) {
    SetBoardShape(mesh, values, MeshShape::Box, size, 0.0f, colour);
    const float top = size.y;
    const float inset = std::min(size.x, size.z) * 0.08f;
    for (const glm::vec2& place : places) {
        Add(mesh, values, MeshShape::Disc, {0.26f, 0.0f, 0.26f}, {place.x, top + kMarkLift, place.y},
            kPlaceMark);
    }
    AddRoundel(mesh, values, std::min(size.x, size.z) * 0.32f, top, colour);
    // A lamp at each far corner: a post and its light.
    const float lampHeight = 0.7f;
    for (const float x : {-1.0f, 1.0f}) {
        const glm::vec2 corner{x * (size.x * 0.5f - inset), size.z * 0.5f - inset};
        Add(mesh, values, MeshShape::Cylinder, {0.06f, lampHeight, 0.06f},
            {corner.x, top + lampHeight * 0.5f, corner.y}, kIron);
        Add(mesh, values, MeshShape::Sphere, glm::vec3(0.16f), {corner.x, top + lampHeight, corner.y},
            kLampLight);
    }
}

void DressPassenger(MeshRenderer& mesh, const LevelSceneValues& values, glm::vec4 colour) {
    const glm::vec3 body{0.4f, 0.42f, 0.4f};
    SetBoardShape(mesh, values, MeshShape::Capsule, body, 0.0f, colour);
    const float head = 0.3f;
    Add(mesh, values, MeshShape::Sphere, glm::vec3(head), {0.0f, body.y + head * 0.35f, 0.0f}, kSkin);
    AddShadow(mesh, values, {0.56f, 0.56f}, 0.0f);
}

bool IsWall(glm::vec3 obstacleSize) {
    const float longer = std::max(obstacleSize.x, obstacleSize.z);
    const float shorter = std::max(std::min(obstacleSize.x, obstacleSize.z), 1e-4f);
    return longer / shorter >= 2.0f;
}

void DressObstacle(MeshRenderer& mesh, const LevelSceneValues& values, glm::vec3 size) {
    AddShadow(mesh, values, {size.x * 1.2f + 0.3f, size.z * 1.2f + 0.3f}, 0.0f);
    if (IsWall(size)) {
        SetBoardShape(mesh, values, MeshShape::Box, size, 0.0f, kBrick);
        // Mortar courses round it, then a coping on top and a pillar at each end.
        for (const float course : {0.33f, 0.66f}) {
            Add(mesh, values, MeshShape::Box, {size.x + 0.01f, 0.03f, size.z + 0.01f},
                {0.0f, size.y * course, 0.0f}, Lighter(kBrick));
        }
        Add(mesh, values, MeshShape::Box, {size.x + 0.08f, 0.1f, size.z + 0.08f},
            {0.0f, size.y + 0.05f, 0.0f}, kCoping);
        const bool alongX = size.x >= size.z;
        const float shortSide = alongX ? size.z : size.x;
        const glm::vec3 pillar = alongX ? glm::vec3(0.3f, size.y + 0.2f, shortSide + 0.14f)
                                        : glm::vec3(shortSide + 0.14f, size.y + 0.2f, 0.3f);
        const float reach = (alongX ? size.x : size.z) * 0.5f - 0.15f;
        for (const float end : {-1.0f, 1.0f}) {
            const glm::vec3 centre = alongX ? glm::vec3(end * reach, pillar.y * 0.5f, 0.0f)
                                            : glm::vec3(0.0f, pillar.y * 0.5f, end * reach);
            Add(mesh, values, MeshShape::Box, pillar, centre, Shade(kBrick, 0.85f));
        }
        return;
    }
    // A heap of boulders inside the box: a big one in the middle and three smaller round it.
    SetBoardShape(mesh, values, MeshShape::Sphere, {size.x * 0.9f, size.y * 0.95f, size.z * 0.9f}, 0.0f,
                  kRock);
    mesh.offset.y -= size.y * 0.1f;
    const glm::vec3 small{size.x * 0.42f, size.y * 0.55f, size.z * 0.42f};
    const glm::vec2 spots[] = {{0.29f, 0.27f}, {-0.29f, 0.21f}, {0.05f, -0.29f}};
    float tint = 0.9f;
    for (const glm::vec2& spot : spots) {
        Add(mesh, values, MeshShape::Sphere, small, {spot.x * size.x, small.y * 0.4f, spot.y * size.z},
            Shade(kRock, tint));
        tint += 0.07f;
    }
}

}  // namespace Tollmere::Content
