/*
 * Places a box, given by its size and bottom height, as the first shape of a mesh renderer, and
 * supplies the shadow and paler colours that go with it.
 */
#include "Content/LevelMeshes.h"

#include "Platform/Core/SceneObject.h"

namespace Tollmere::Content {

Platform::MeshRenderer& AddBoardMesh(Platform::SceneObject& object, const LevelSceneValues& values,
                                     Platform::MeshShape shape, glm::vec3 size, float bottom,
                                     glm::vec4 colour) {
    auto& mesh = object.AddComponent<Platform::MeshRenderer>();
    SetBoardShape(mesh, values, shape, size, bottom, colour);
    return mesh;
}

void SetBoardShape(Platform::MeshRenderer& mesh, const LevelSceneValues& values, Platform::MeshShape shape,
                   glm::vec3 size, float bottom, glm::vec4 colour) {
    mesh.shape = shape;
    mesh.size = size;
    // The offset is the shape's centre, hence half the height: size.y 0.4 on bottom 0.2 with a
    // drop of 0.05 gives 0.35. x and z go back to 0, so shift the shape after this call.
    mesh.offset = {0.0f, bottom + size.y * 0.5f - values.meshDrop, 0.0f};
    mesh.colour = colour;
}

void AddSoftShadow(Platform::MeshRenderer& mesh, glm::vec2 footprint, float y) {
    constexpr glm::vec4 kShadowColour{0.0f, 0.0f, 0.0f, 0.38f};
    // `y` is used as given, so the caller takes off meshDrop.
    mesh.parts.push_back(Platform::MeshPart{Platform::MeshShape::Shadow,
                                            {footprint.x, 0.0f, footprint.y},
                                            {0.0f, y, 0.0f},
                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                            kShadowColour});
}

glm::vec4 Lighter(glm::vec4 colour) {
    return {glm::mix(glm::vec3(colour), glm::vec3(1.0f), 0.35f), colour.w};
}

}  // namespace Tollmere::Content
