#pragma once

#include <glm/glm.hpp>

#include "Content/LevelSceneValues.h"
#include "Platform/Render/MeshRenderer.h"

namespace Tollmere::Content {

// A mesh for a box of `size` whose bottom is `bottom` above its object's origin, drawn
// `meshDrop` lower than the box so the route line shows above the ground (see LevelSceneValues).
Platform::MeshRenderer& AddBoardMesh(Platform::SceneObject& object, const LevelSceneValues& values,
                                     Platform::MeshShape shape, glm::vec3 size, float bottom,
                                     glm::vec4 colour);

// The same on a mesh renderer there already is: its first shape.
void SetBoardShape(Platform::MeshRenderer& mesh, const LevelSceneValues& values, Platform::MeshShape shape,
                   glm::vec3 size, float bottom, glm::vec4 colour);

// A soft shadow under a piece, `footprint` wide and deep, at height `y` in its object's space
// (just above what the piece stands on), as the last shape of its mesh renderer.
void AddSoftShadow(Platform::MeshRenderer& mesh, glm::vec2 footprint, float y);

// A paler shade of a train colour, for stops and wagons beside the full-colour locomotive.
glm::vec4 Lighter(glm::vec4 colour);

}  // namespace Tollmere::Content
