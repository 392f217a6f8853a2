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
    mesh.offset = {0.0f, bottom + size.y * 0.5f - values.meshDrop, 0.0f};
    mesh.colour = colour;
}

glm::vec4 Lighter(glm::vec4 colour) {
    return {glm::mix(glm::vec3(colour), glm::vec3(1.0f), 0.35f), colour.w};
}

}  // namespace Tollmere::Content
